/*
 * Checks how the content folder is chosen: candidates() turns the known places into an ordered
 * list of paths, and find() returns the first that is a folder, or an empty string. The tests
 * build real folder trees under a temporary root whose name holds the process id, so runs side by
 * side do not disturb each other.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/content/ContentFolder.h"

using namespace engine;

namespace fs = std::filesystem;

namespace {

/// An installed tree (prefix/games/rescue beside prefix/share/rescue) and a source tree, each folder made
/// only when a case asks for it.
class ContentFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = fs::temp_directory_path() / ("content-folder-" + std::to_string(getpid()));
    // A run that was cut short under the same process id may have left folders that would change
    // which candidate is found.
    fs::remove_all(m_root);
    fs::create_directories(binaryDir());
  }
  void TearDown() override { fs::remove_all(m_root); }

  fs::path binaryDir() const { return m_root / "prefix" / "games"; }
  fs::path installed() const { return m_root / "prefix" / "share" / "rescue"; }
  fs::path source() const { return m_root / "source"; }
  fs::path beside() const { return binaryDir() / "content"; }
  // The installed place is relative to the binary's folder, so the two must be joined and
  // normalised: prefix/games/ with ../share/rescue becomes prefix/share/rescue.
  ContentPlaces places() const { return {binaryDir().string() + "/", "../share/rescue", source().string()}; }

  fs::path m_root;
};

TEST_F(ContentFolderTest, TriesInstalledThenSourceThenBesideTheBinary) {
  std::vector<std::string> dirs = ContentFolder::candidates(places());
  std::vector<std::string> expected = {installed().string(), (source() / "content").string(),
                                       beside().string()};
  EXPECT_EQ(dirs, expected);  // normalised: no "games/../" in what a message shows
}

TEST_F(ContentFolderTest, FindsTheFirstFolderThatExists) {
  struct Case {
    const char* what;
    bool installed, source, beside;
    int found;  // index into the candidates, -1 for none
  };
  const Case cases[] = {
      {"an installed game on the machine it was built on", true, true, true, 0},
      {"a build run from its folder", false, true, false, 1},
      {"a build with content copied beside it", false, false, true, 2},
      {"the source tree wins over a copy beside the binary", false, true, true, 1},
      {"nothing anywhere", false, false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three candidates go first, since a folder made for an earlier row would otherwise win in
    // this one.
    for (const fs::path& dir : {installed(), source() / "content", beside()}) fs::remove_all(dir);
    if (c.installed) fs::create_directories(installed());
    if (c.source) fs::create_directories(source() / "content");
    if (c.beside) fs::create_directories(beside());
    std::vector<std::string> dirs = ContentFolder::candidates(places());
    EXPECT_EQ(ContentFolder::find(dirs), c.found < 0 ? "" : dirs[c.found]);
  }
}

TEST_F(ContentFolderTest, AFileIsNoContentFolder) {
  // Just the parent is made, so that the installed path itself can be a plain file; find() must
  // pass over it to index 1.
  fs::create_directories(installed().parent_path());
  { std::ofstream(installed()) << "not a folder"; }
  fs::create_directories(source() / "content");
  std::vector<std::string> dirs = ContentFolder::candidates(places());
  EXPECT_EQ(ContentFolder::find(dirs), dirs[1]);
}

TEST_F(ContentFolderTest, PlacesLeftEmptyAreNotTried) {
  // Here the binary's folder has no trailing slash, unlike in places(), and must still join
  // correctly.
  std::vector<std::string> dirs = ContentFolder::candidates({binaryDir().string(), "", ""});
  EXPECT_EQ(dirs, std::vector<std::string>{beside().string()});
  EXPECT_EQ(ContentFolder::candidates({}), std::vector<std::string>{"content"});  // no binary folder known
}

}  // namespace
