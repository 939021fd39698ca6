#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "FileFilter.h"

namespace gtkplatform {
namespace {

TEST(FileFilterTest, PatternsIgnoreLetterCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"*.Lic", "*.[Ll][Ii][Cc]"}, {"*", "*"}, {"*.7z", "*.7[Zz]"}, {"*.ä", "*.[Ää]"},
        {"[ab]*.x", "[ab]*.[Xx]"},
    };
    for (const auto& [pattern, expected] : cases) {
        EXPECT_EQ(CaseBlindPattern(pattern), expected) << pattern;
    }
}

TEST(FileFilterTest, SplitsDescriptionsAndPatterns) {
    const std::vector<FilterEntry> entries =
        ParseFilter(u"License File (*.Lic)|*.Lic|Text (*.txt;*.log)|*.txt;*.log|Dangling");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "License File (*.Lic)");
    EXPECT_EQ(entries[0].patterns, std::vector<std::string>{"*.[Ll][Ii][Cc]"});
    EXPECT_EQ(entries[1].name, "Text (*.txt;*.log)");
    EXPECT_EQ(entries[1].patterns, (std::vector<std::string>{"*.[Tt][Xx][Tt]", "*.[Ll][Oo][Gg]"}));
    EXPECT_TRUE(ParseFilter(u"").empty());
}

// The pattern as GTK itself applies it.
bool GtkMatches(const std::string& pattern, const char* name) {
    GtkFileFilter* filter = gtk_file_filter_new();
    // A new filter has a floating reference; sinking it makes it ours, for the unref below to
    // release.
    g_object_ref_sink(filter);
    gtk_file_filter_add_pattern(filter, pattern.c_str());
    GtkFileFilterInfo info{};
    info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
    info.display_name = name;
    const bool matches = gtk_file_filter_filter(filter, &info) != FALSE;
    g_object_unref(filter);
    return matches;
}

TEST(FileFilterTest, GtkListsLicenceFilesInAnyCase) {
    const std::string pattern = CaseBlindPattern("*.Lic");
    for (const char* name : {"talvo.lic", "TALVO.LIC", "Talvo.Lic", "a.b.lIc"}) {
        EXPECT_TRUE(GtkMatches(pattern, name)) << name;
    }
    for (const char* name : {"talvo.lic.txt", "talvo.li", "lic"}) {
        EXPECT_FALSE(GtkMatches(pattern, name)) << name;
    }
}

} // namespace
} // namespace gtkplatform
