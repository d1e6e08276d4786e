// Links planted in the platform's state folder ".tessalyn": the registry's
// files and the window-registration folder are reached from the root's
// descriptor like every device file, so a save or a registration never
// writes, creates or deletes anything outside the root.
#include <gtest/gtest.h>
#include <unistd.h>

#include "files_hostile_fixture.h"
#include "platform/core/last_error.h"
#include "platform/registry/registry.h"
#include "platform/windows/window_registry.h"

namespace fs = std::filesystem;
using namespace hostile;

namespace {

// Builds on the base fixture's root_ and outside_ folders and its Snapshot, before_ and
// OutsideUnchanged; each test plants links under the root that lead outside and then checks that
// nothing outside changed.
class StateFolderLinks : public OutsideFolderTest {
 protected:
  // Whatever already sits at the link's place, whether a file, a folder or an older link, is
  // removed first, and a missing one is fine because the error is dropped. Parent folders are made
  // so a link can sit deep in .tessalyn. The target need not exist, so a dangling link can be
  // planted too.
  void PlantLink(const fs::path& link, const fs::path& pointsTo) {
    fs::create_directories((root_ / link).parent_path());
    std::error_code ec;
    fs::remove_all(root_ / link, ec);
    fs::create_symlink(outside_ / pointsTo, root_ / link);
  }
};

// Creates the key if needed and returns the first status that is not ERROR_SUCCESS, or else the
// status of the set; 4 is the byte size of a DWORD value.
LONG SetNumber(const char16_t* name, DWORD value) {
  HKEY key = nullptr;
  LONG status = RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Planted", 0, nullptr, 0, 0, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return status;
  status = RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
  RegCloseKey(key);
  return status;
}

// Answers 0 when the key cannot be opened; a value that cannot be read leaves value at its
// starting 0.
DWORD GetNumber(const char16_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Planted", 0, 0, &key) != ERROR_SUCCESS) return 0;
  DWORD value = 0;
  DWORD size = 4;
  DWORD type = 0;
  RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return value;
}

// Each case plants one link at a file that the registry save touches. The number is then saved and
// read back, and the check is that the outside is untouched, that registry is a plain file and
// that no registry.new is left.
TEST_F(StateFolderLinks, TheRegistrySaveStaysInsideTheRoot) {
  struct Case {
    const char* where;
    fs::path link;
    fs::path pointsTo;
  } cases[] = {
      {"the registry", ".tessalyn/registry", "target.txt"},
      {"the registry's new file", ".tessalyn/registry.new", "target.txt"},
      {"the new file, dangling", ".tessalyn/registry.new", "folder/made.txt"},
      {"the lock", ".tessalyn/registry.lock", "folder/target.txt"},
  };
  // Raised before each save so each case stores a new number; a read-back of an earlier case's
  // value cannot pass.
  DWORD value = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    PlantLink(c.link, c.pointsTo);
    ++value;
    ASSERT_EQ(SetNumber(u"Count", value), ERROR_SUCCESS);
    EXPECT_EQ(GetNumber(u"Count"), value);
    EXPECT_TRUE(OutsideUnchanged());
    // symlink_status does not follow links, so a planted link left in place fails this check.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root_ / ".tessalyn" / "registry")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(root_ / ".tessalyn" / "registry.new")));
  }
}

TEST_F(StateFolderLinks, WindowRegistrationsStayInsideTheRoot) {
  // An entry of a process that has ended, as the reader would delete it in
  // its own folder.
  const std::string dead = "1-1-1";
  // Written outside before the snapshot, so OutsideUnchanged demands this dead entry still be
  // there after the registrations and the listing below.
  PutHostText(outside_ / "folder" / dead,
              "tessalyn-window 1\npid 1\nstart 1\nserial 1\ncreated 1\nclass 0061\ntitle 0062\n");
  before_ = Snapshot();
  devwin::RegisteredWindow window;
  window.identity.pid = static_cast<uint32_t>(::getpid());
  window.identity.processStart = devwin::ProcessStartTime(window.identity.pid);
  window.identity.serial = 7;
  window.className = u"Reader";
  window.title = u"Book";
  // Same pid-start-serial form as the dead entry's name.
  const std::string name = std::to_string(window.identity.pid) + "-" +
                           std::to_string(window.identity.processStart) + "-7";
  struct Case {
    const char* where;
    fs::path link;
    fs::path pointsTo;
  } cases[] = {
      {"the folder", ".tessalyn/windows", "folder"},
      {"an entry", ".tessalyn/windows/" + name, "target.txt"},
      {"an entry's new file", ".tessalyn/windows/" + name + ".new", "target.txt"},
      {"a dead process's entry", ".tessalyn/windows/" + dead, "folder/" + dead},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    std::error_code ec;
    // Cleared each round so the last case's link or entries do not carry over.
    fs::remove_all(root_ / ".tessalyn" / "windows", ec);
    PlantLink(c.link, c.pointsTo);
    devwin::AddRegistration(window);
    devwin::RegisteredWindow found;
    EXPECT_TRUE(devwin::FindRegistration(window.identity, &found));
    EXPECT_EQ(found.title, u"Book");
    // Called for what it does to the folder; its result is not used.
    devwin::OtherProcessesWindows();
    devwin::RemoveRegistration(window.identity);
    EXPECT_FALSE(devwin::FindRegistration(window.identity, &found));
    EXPECT_TRUE(OutsideUnchanged());
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(root_ / ".tessalyn" / "windows")));
  }
}

}  // namespace
