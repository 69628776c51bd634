/*
 * Shows a folder_browser as a drive combo box above a folder tree, and hands the open folder back
 * through window_state. The constructor fills the drive list, connects the three controls and
 * calls show_folder. show_folder rebuilds the whole tree from the browser after every change: one
 * nested row per folder of the open chain, then that chain's subfolders. Choosing a drive or
 * double-clicking a row forwards to the browser and then redraws. Ok copies chosen_path into
 * browse_path and accepts. Each row keeps its full path under kPathRole, which enter_folder and
 * row_of read back, because the visible text is only the last name.
 */
#include "ui/dialogs/folder_dialog.h"

#include "ui/controls/design_font.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"
#include "ui/logic/window_state.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace vesk {

namespace {

// Each row stores its full folder path under this role, while the visible text holds only the last
// part of the name.
constexpr int kPathRole = Qt::UserRole;

QString drive_text(const drive& d)
{
    // Shows the root alone when the label is empty or equal to the root; otherwise the root, two
    // spaces and the label in brackets, so root "D:/" with label "Data" reads "D:/  [Data]".
    return d.label.isEmpty() || d.label == d.root ? d.root : d.root + QStringLiteral("  [") + d.label + u']';
}

QString shown_name(const QString& folder)
{
    // A root such as "/" has an empty file name, so the whole path is shown in that case.
    const QString name = QFileInfo(folder).fileName();
    return name.isEmpty() ? folder : name;
}

} // namespace

// The browser starts on the process's current directory, and it takes ownership of the drive list.
folder_dialog::folder_dialog(window_state& m, QList<drive> drives, QWidget* owner)
    : QDialog(owner)
    , m_(m)
    , browser_(std::move(drives), QDir::currentPath())
    , drive_list_(new QComboBox(this))
    , folder_list_(new QTreeWidget(this))
    , failure_label_(new QLabel(this))
    , ok_button_(new QPushButton(QStringLiteral("Ok"), this))
{
    setObjectName(QStringLiteral("folder_dialog"));
    setWindowTitle(QStringLiteral("Pathselect"));
    setFont(design_font(8.25));
    drive_list_->setObjectName(QStringLiteral("drive_list"));
    folder_list_->setObjectName(QStringLiteral("folder_list"));
    ok_button_->setObjectName(QStringLiteral("ok_button"));

    // Combo index k is browser_.drives()[k], and choose_drive depends on that match; the root is
    // also stored as the item's data.
    for (const drive& d : browser_.drives())
        drive_list_->addItem(drive_text(d), d.root);
    folder_list_->setHeaderHidden(true);
    folder_list_->setRootIsDecorated(false);
    folder_list_->setItemsExpandable(false);
    folder_list_->setExpandsOnDoubleClick(false);
    folder_list_->setMinimumSize(360, 320);
    failure_label_->setObjectName(QStringLiteral("failure_label"));
    failure_label_->setWordWrap(true);
    set_palette_colour(failure_label_, QPalette::WindowText, kDarkRed);

    auto* column = new QVBoxLayout(this);
    column->addWidget(drive_list_);
    column->addWidget(folder_list_, 1);
    column->addWidget(failure_label_);
    column->addWidget(ok_button_, 0, Qt::AlignHCenter);
    resize(420, 460);

    // activated is emitted only for a choice the user makes, so show_folder setting the index does
    // not call choose_drive again.
    connect(drive_list_, &QComboBox::activated, this, &folder_dialog::choose_drive);
    connect(folder_list_, &QTreeWidget::itemDoubleClicked, this, &folder_dialog::enter_folder);
    connect(ok_button_, &QPushButton::clicked, this, &folder_dialog::take_folder);
    // Without this first call, the tree would stay empty until the user acted.
    show_folder();
}

void folder_dialog::show_folder()
{
    {
        // Blocks the combo box's signals while it is moved to the browser's drive. The scope ends
        // the blocking right after.
        const QSignalBlocker quiet(drive_list_);
        drive_list_->setCurrentIndex(browser_.drive_index());
    }
    // Clearing deletes every earlier row, so each call builds the tree again from the browser
    // alone.
    folder_list_->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* parent = nullptr;
    // Each open folder goes one level below the previous one, so parent ends on the last folder of
    // the chain, which is the open folder.
    for (const QString& folder : browser_.open_chain()) {
        auto* row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(folder_list_);
        row->setText(0, shown_name(folder));
        row->setIcon(0, open);
        row->setData(0, kPathRole, folder);
        parent = row;
    }
    // Subfolders hang under the open folder with the closed icon, and a double-click on one enters
    // it.
    for (const QString& folder : browser_.subfolders()) {
        auto* row = new QTreeWidgetItem(parent);
        row->setText(0, shown_name(folder));
        row->setIcon(0, closed);
        row->setData(0, kPathRole, folder);
    }
    // Rows cannot be expanded by hand (setItemsExpandable is false), so all levels are opened
    // here.
    folder_list_->expandAll();
    if (parent)
        folder_list_->setCurrentItem(parent);
    // The label shows the browser's last failure text and is hidden while that text is empty.
    failure_label_->setText(browser_.failure());
    failure_label_->setVisible(!browser_.failure().isEmpty());
}

// index is a combo index, which is the same as the index into browser_.drives().
void folder_dialog::choose_drive(int index)
{
    browser_.choose_drive(index); // an unreadable drive leaves the open one
    show_folder();
}

void folder_dialog::enter_folder(QTreeWidgetItem* item)
{
    // Guards against a null item, because its path role is read next.
    if (!item)
        return;
    browser_.enter(item->data(0, kPathRole).toString()); // one that cannot be read leaves the open one
    show_folder();
}

void folder_dialog::take_folder()
{
    // browse_path is written only here, before accept, so the caller reads the choice after exec
    // returns.
    m_.browse_path = browser_.chosen_path();
    accept();
}

QTreeWidgetItem* folder_dialog::row_of(const QString& folder) const
{
    // Walks every row depth-first and returns the first one whose stored path equals folder
    // exactly, as a plain string comparison.
    for (QTreeWidgetItemIterator it(folder_list_); *it; ++it)
        if ((*it)->data(0, kPathRole).toString() == folder)
            return *it;
    return nullptr;
}

} // namespace vesk
