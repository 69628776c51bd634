/*
 * Checks the folder picker against a temporary tree offered as two drives. SetUp builds the tree
 * and makes work/ the current folder, so the picker opens there. TearDown checks that work/ is
 * still current before restoring the earlier folder. Each test enters folders through
 * double_click, which finds a row with row_of and enters it, then reads the open folder and its
 * subfolders from browser(). OK writes the open folder into window_state::browse_path, and closing
 * without OK leaves that field alone.
 */
#include "core/model.h"
#include "ui/dialogs/folder_dialog.h"
#include "ui/logic/window_state.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace vesk;

namespace {

// A temporary tree as two "drives": the working folder's drive, holding
// work/ with logs/a, logs/b and a hidden folder, and a second one, usb/.
class path_picker : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // The canonical path resolves any links in the temporary folder's path, so it matches the
        // paths the picker reports.
        root = QDir(tmp.path()).canonicalPath();
        for (const char* f : {"work/logs/a", "work/logs/b", "work/.hidden", "usb/data"})
            ASSERT_TRUE(QDir(root).mkpath(QLatin1String(f)));
        before = QDir::currentPath();
        // The picker opens on the current folder, so this decides where every test starts.
        ASSERT_TRUE(QDir::setCurrent(root + "/work"));
        // The first drive has an empty label and the second has a label that the drive list shows.
        drives = {{root, QString()}, {root + "/usb", QStringLiteral("USB STICK")}};
    }
    void TearDown() override
    {
        // Fails if any picker step changed the process's current folder.
        EXPECT_EQ(QDir::currentPath(), root + "/work") << "the picker never changes the current folder";
        QDir::setCurrent(before);
    }
    void double_click(folder_dialog& d, const QString& folder)
    {
        QTreeWidgetItem* row = d.row_of(folder);
        // An ASSERT here ends only this helper, so the calling test goes on after a missing row.
        ASSERT_NE(row, nullptr) << folder.toStdString();
        d.enter_folder(row);
    }

    QTemporaryDir tmp;
    QString root;
    QString before;
    QList<drive> drives;
    model m;
    window_state windows;
};

} // namespace

TEST_F(path_picker, opens_on_the_current_folder_and_enters_folders_by_double_click)
{
    folder_dialog d(windows, drives);
    EXPECT_EQ(d.windowTitle(), "Pathselect");
    EXPECT_EQ(d.drive_list()->currentIndex(), 0);
    EXPECT_EQ(d.browser().folder(), root + "/work");
    // work/.hidden exists but is left out of the list.
    EXPECT_EQ(d.browser().subfolders(), QStringList{root + "/work/logs"}) << "hidden folders are not offered";

    double_click(d, root + "/work/logs");
    EXPECT_EQ(d.browser().subfolders(), (QStringList{root + "/work/logs/a", root + "/work/logs/b"}));
    double_click(d, root + "/work/logs/b");
    EXPECT_EQ(d.browser().folder(), root + "/work/logs/b");
    // Entering a row of an ancestor climbs back up the open path.
    double_click(d, root + "/work"); // an open folder higher up
    EXPECT_EQ(d.browser().folder(), root + "/work");
}

TEST_F(path_picker, ok_returns_the_open_folder_with_one_trailing_slash_not_a_highlighted_one)
{
    folder_dialog d(windows, drives);
    double_click(d, root + "/work/logs");
    // A highlighted row is not the answer: OK takes the open folder.
    d.folder_list()->setCurrentItem(d.row_of(root + "/work/logs/a"));
    d.ok_button()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // One slash is appended to the open folder.
    EXPECT_EQ(windows.browse_path, root + "/work/logs/");

    folder_dialog at_root(windows, {{QStringLiteral("/"), QString()}});
    at_root.choose_drive(0);
    // At the root the folder already ends in a slash, and no second one is added.
    ASSERT_EQ(at_root.browser().folder(), "/");
    at_root.take_folder();
    EXPECT_EQ(windows.browse_path, "/");
}

TEST_F(path_picker, closing_without_ok_leaves_browse_path_as_it_was)
{
    // Runs once with no earlier path and once with one, since both must survive a reject.
    for (const QString& earlier : {QString(), QStringLiteral("/earlier/ok/")}) {
        windows.browse_path = earlier;
        folder_dialog d(windows, drives);
        double_click(d, root + "/work/logs");
        d.reject();
        EXPECT_EQ(windows.browse_path, earlier);
    }
}

TEST_F(path_picker, a_folder_or_drive_that_cannot_be_read_leaves_the_open_one)
{
    drives.append({root + "/gone", QStringLiteral("EMPTY DRIVE")});
    folder_dialog d(windows, drives);
    double_click(d, root + "/work/logs");
    // The row for b is still listed, but its folder is gone when it is entered.
    ASSERT_TRUE(QDir(root + "/work/logs/b").removeRecursively());
    double_click(d, root + "/work/logs/b");
    EXPECT_EQ(d.browser().folder(), root + "/work/logs");

    // The gone drive was never created, so it cannot be read.
    d.drive_list()->setCurrentIndex(2);
    d.choose_drive(2);
    EXPECT_EQ(d.browser().folder(), root + "/work/logs");
    // The drive list goes back to the drive that holds the folder still open.
    EXPECT_EQ(d.drive_list()->currentIndex(), 0) << "back to the drive of the folder list";
    // The list was read again, so the removed b no longer shows.
    EXPECT_EQ(d.browser().subfolders(), QStringList{root + "/work/logs/a"});

    d.choose_drive(1);
    EXPECT_EQ(d.browser().folder(), root + "/usb");
    EXPECT_EQ(d.drive_list()->currentIndex(), 1);
    EXPECT_TRUE(d.drive_list()->itemText(1).contains("USB STICK"));
}

// A folder it cannot open is no silent nothing: the picker says which and why,
// until a folder opens again.
TEST_F(path_picker, says_which_folder_it_cannot_open_and_why_until_one_opens)
{
    // The text strerror gives for a missing file, in the local encoding; the failure label should
    // contain it.
    const QString no_such = QString::fromLocal8Bit(std::strerror(ENOENT));
    drives.append({root + "/gone", QStringLiteral("EMPTY DRIVE")});
    folder_dialog d(windows, drives);
    // Visibility is only meaningful on a shown window, so the test waits for it to be exposed.
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_FALSE(d.failure_label()->isVisible());

    double_click(d, root + "/work/logs");
    ASSERT_TRUE(QDir(root + "/work/logs/b").removeRecursively());
    double_click(d, root + "/work/logs/b");
    EXPECT_TRUE(d.failure_label()->isVisible());
    EXPECT_TRUE(d.failure_label()->text().contains(root + "/work/logs/b")) << d.failure_label()->text().toStdString();
    EXPECT_TRUE(d.failure_label()->text().contains(no_such)) << d.failure_label()->text().toStdString();

    double_click(d, root + "/work/logs/a");
    // Opening a folder hides the earlier failure.
    EXPECT_FALSE(d.failure_label()->isVisible());

    d.choose_drive(2);
    EXPECT_TRUE(d.failure_label()->isVisible());
    EXPECT_TRUE(d.failure_label()->text().contains(root + "/gone")) << d.failure_label()->text().toStdString();
    d.choose_drive(1);
    EXPECT_FALSE(d.failure_label()->isVisible());
}

TEST(path_picker_drives, the_mounted_file_systems_hold_the_root)
{
    bool root_found = false;
    // The || short-circuits, so once the root is found the remaining drives are only walked.
    for (const drive& d : mounted_drives())
        root_found = root_found || d.root == QLatin1String("/");
    EXPECT_TRUE(root_found);
}
