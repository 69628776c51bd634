/*
 * Lets the user pick a folder: a drive combo box over a tree that shows the open folder's ancestor
 * chain as nested rows, with its subfolders under the last row. browser_ holds all navigation
 * state. Each drive choice or double-click goes to browser_, after which show_folder rebuilds the
 * combo selection, the tree and the failure label from it. OK stores browser_.chosen_path() in
 * window_state, and pick reports whether the dialog was accepted.
 */
#include "ui/dialogs/frmbrowse.h"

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

// Each row keeps its full folder path under this role, since the row text is only the last name;
// double-click handling and row_of read the path back from here.
constexpr int kPathRole = Qt::UserRole;

QString drive_text(const drive& d)
{
    // With root "D:/" and label "Data" this gives "D:/  [Data]"; an empty label, or one equal to
    // the root, shows the root alone.
    return d.label.isEmpty() || d.label == d.root ? d.root : d.root + QStringLiteral("  [") + d.label + u']';
}

QString shown_name(const QString& folder)
{
    const QString name = QFileInfo(folder).fileName();
    // A path whose name part is empty, such as the root "/", is shown whole.
    return name.isEmpty() ? folder : name;
}

} // namespace

frmbrowse::frmbrowse(window_state& m, QList<drive> drives, QWidget* owner)
    : QDialog(owner)
    , m_(m)
    , browser_(std::move(drives), QDir::currentPath())
    , drvList_(new QComboBox(this))
    , dirList_(new QTreeWidget(this))
    , lbl_failure_(new QLabel(this))
    , Ok_(new QPushButton(QStringLiteral("Ok"), this))
{
    setObjectName(QStringLiteral("frmbrowse"));
    setWindowTitle(QStringLiteral("Pathselect"));
    setFont(design_font(8.25));
    drvList_->setObjectName(QStringLiteral("drvList"));
    dirList_->setObjectName(QStringLiteral("dirList"));
    Ok_->setObjectName(QStringLiteral("Ok"));

    // Items go in the order of browser_.drives(), so a combo index is also the drive index passed
    // to choose_drive.
    for (const drive& d : browser_.drives())
        drvList_->addItem(drive_text(d), d.root);
    dirList_->setHeaderHidden(true);
    dirList_->setRootIsDecorated(false);
    // The user cannot collapse or expand rows, so a double-click only reaches dirList_DblClick,
    // and expandAll keeps every level open.
    dirList_->setItemsExpandable(false);
    dirList_->setExpandsOnDoubleClick(false);
    dirList_->setMinimumSize(360, 320);
    lbl_failure_->setObjectName(QStringLiteral("lbl_failure"));
    lbl_failure_->setWordWrap(true);
    set_palette_colour(lbl_failure_, QPalette::WindowText, kDarkRed);

    auto* column = new QVBoxLayout(this);
    column->addWidget(drvList_);
    column->addWidget(dirList_, 1);
    column->addWidget(lbl_failure_);
    column->addWidget(Ok_, 0, Qt::AlignHCenter);
    resize(420, 460);

    connect(drvList_, &QComboBox::activated, this, &frmbrowse::drvList_Change);
    connect(dirList_, &QTreeWidget::itemDoubleClicked, this, &frmbrowse::dirList_DblClick);
    connect(Ok_, &QPushButton::clicked, this, &frmbrowse::Ok_Click);
    show_folder();
}

void frmbrowse::show_folder()
{
    {
        // The combo follows browser_ without emitting signals; the blocker lifts at the closing
        // brace.
        const QSignalBlocker quiet(drvList_);
        drvList_->setCurrentIndex(browser_.drive_index());
    }
    dirList_->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* parent = nullptr;
    // Each folder of the chain nests under the one before, so a chain "/", "/home", "/home/a"
    // forms three levels and parent ends on the open folder.
    for (const QString& folder : browser_.open_chain()) {
        auto* row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(dirList_);
        row->setText(0, shown_name(folder));
        row->setIcon(0, open);
        row->setData(0, kPathRole, folder);
        parent = row;
    }
    for (const QString& folder : browser_.subfolders()) {
        auto* row = new QTreeWidgetItem(parent);
        row->setText(0, shown_name(folder));
        row->setIcon(0, closed);
        row->setData(0, kPathRole, folder);
    }
    dirList_->expandAll();
    if (parent)
        dirList_->setCurrentItem(parent);
    lbl_failure_->setText(browser_.failure());
    lbl_failure_->setVisible(!browser_.failure().isEmpty());
}

void frmbrowse::drvList_Change(int index)
{
    browser_.choose_drive(index); // an unreadable drive leaves the open one
    show_folder();
}

void frmbrowse::dirList_DblClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    browser_.enter(item->data(0, kPathRole).toString()); // one that cannot be read leaves the open one
    show_folder();
}

void frmbrowse::Ok_Click()
{
    // The path comes from browser_, so a single click on a row, which reaches no browser_ call,
    // does not change it.
    m_.browse_path = browser_.chosen_path();
    accept();
}

QTreeWidgetItem* frmbrowse::row_of(const QString& folder) const
{
    // Walks every row depth-first and returns the first whose stored path equals folder exactly,
    // or null when none does.
    for (QTreeWidgetItemIterator it(dirList_); *it; ++it)
        if ((*it)->data(0, kPathRole).toString() == folder)
            return *it;
    return nullptr;
}

bool modal_folder_picker::pick(QWidget* owner)
{
    frmbrowse d(m_, mounted_drives(), owner);
    return d.exec() == QDialog::Accepted;
}

} // namespace vesk
