// Pictures compared with committed reference PNGs: a changed pixel fails
// and writes the new picture beside the reference (NAME.new.png) for review.
#pragma once

#include <string>

class CWynBmp;

namespace n6test {

// relative: the reference's path below the source folder. True when the
// reference exists and equals image pixel for pixel; else message says why.
bool MatchesReference(const CWynBmp& image, const std::string& relative, std::string* message);

}  // namespace n6test
