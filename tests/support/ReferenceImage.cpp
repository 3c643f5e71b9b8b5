/*
 * Compares a picture with a stored PNG, size first and then pixel by pixel up to the first
 * difference.
 */
#include "tests/support/ReferenceImage.h"

#include "tests/support/TestEnv.h"
#include "toolkit/CWynBmp.h"

namespace n6test {

bool MatchesReference(const CWynBmp& image, const std::string& relative, std::string* message) {
    const std::string reference = SourcePath() + "/" + relative;
    CWynBmp expected;
    bool same = expected.LoadPNGFromFile(reference.c_str(), nullptr, 0) &&
                expected.GetWidth() == image.GetWidth() && expected.GetHeight() == image.GetHeight();
    for (int y = 0; same && y < image.GetHeight(); ++y)
        for (int x = 0; same && x < image.GetWidth(); ++x)
            same = expected.GetPixel(x, y) == image.GetPixel(x, y);
    if (!same) {
        // Drops the last four characters, so the reference's name must end in ".png": knob.png
        // gives knob.new.png. A reference that cannot be loaded also ends here, which yields a
        // first picture to commit.
        const std::string fresh = reference.substr(0, reference.size() - 4) + ".new.png";
        image.SavePNG(fresh.c_str());
        if (message) *message = "the picture differs from " + reference + "; the new one is " + fresh;
    }
    return same;
}

}  // namespace n6test
