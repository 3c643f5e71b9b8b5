// The toolkit is the lowest drawing layer: none of its files includes the
// editor's (the build's toolkit-alone program checks what it links).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

namespace {

TEST(ToolkitLayerTest, NoToolkitFileIncludesTheEditor) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(n6test::SourcePath() + "/toolkit")) {
        ++files;
        const std::string text = n6test::ReadFile(entry.path().string());
        EXPECT_TRUE(text.find("#include \"editor/") == std::string::npos) << entry.path().filename().string();
    }
    EXPECT_GT(files, 50);
}

}  // namespace
