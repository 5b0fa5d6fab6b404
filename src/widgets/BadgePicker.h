#pragma once

// The badge picker: a popover with a family selector and a grid of the badges of one family, that
// sets Badge, BadgeMonochrome and BadgeSize on the notes it was opened for when the user picks a
// badge. Families, numbered as the selector's segments: 0 "User" (the top of the user's badge
// folder), 1 "Classic" (the top of the built-in one), then one per subfolder of the user's
// folder, then one per subfolder of the built-in folder, named after the subfolder. A family's
// manifest ("manifest.xml", root "badges") may give "oversize" (the BadgeSize of its badges) and
// "monochromatic".
//
// Opening changes no note: the current badge is marked in the grid but only the user's choice is
// applied (an empty selection applies nothing). Opening files one undo step, "Change Badge", with
// the three attributes as they were, so Undo after any number of choices restores them all;
// closing never undoes. Escape and Return close the popover.
//
// Images are decoded from the listed files on the global queue and handed to the main queue for
// a model held weakly: a grid that closed meanwhile gets nothing. Main thread only otherwise.

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "foundation/DirectoryList.h"
#include "foundation/SFile.h"
#include "model/NodeVector.h"

class QListWidget;
class QTabBar;

namespace plx {

namespace platform {
class Popover;
class UndoManager;
}  // namespace platform

// The families' folders, listings and manifests. Caches the listing of one subfolder family.
class BadgePickerIconFinder {
public:
    // The application's badge folders.
    BadgePickerIconFinder();
    // Other folders (tests).
    BadgePickerIconFinder(SFile user, SFile builtIn);
    virtual ~BadgePickerIconFinder() = default;

    DirectoryList BuiltInDirectory() const { return List(builtIn_); }
    DirectoryList UserDirectory() const { return List(user_); }
    int BuiltInFolders() const { return BuiltInDirectory().GetDirectoryCount(); }
    int UserFolders() const { return UserDirectory().GetDirectoryCount(); }
    // The empty reference when out of range.
    SFile BuiltInFolder(int index) const;
    SFile UserFolder(int index) const;
    DirectoryList BuiltInDirectory(int index) const { return List(BuiltInFolder(index)); }
    DirectoryList UserDirectory(int index) const { return List(UserFolder(index)); }
    std::string BuiltInFolderName(int index) const;
    std::string UserFolderName(int index) const;

    DirectoryList DirectoryListForFamily(long family);
    int BadgeCountForFamily(long family) { return DirectoryListForFamily(family).GetCount(); }
    std::string BadgeNameAtIndex(int index, long family);
    bool FamilyHasBadge(long family, std::string const& name);
    // The trimmed text of the manifest's first child of that name; "" without one.
    std::string GetManifest(std::string const& key, long family);
    long IsOversize(long family);
    bool IsMonochrome(long family);

private:
    static DirectoryList List(SFile const& folder);

    SFile user_;
    SFile builtIn_;
    long cachedFamily_ = 0;
    DirectoryList cachedList_;
};

// Traits fixed by a family's name (the picker reads manifests instead).
class BadgePickerFamily {
public:
    explicit BadgePickerFamily(std::string name) : name_(std::move(name)) {}
    std::string const& Name() const { return name_; }
    bool IsMonochrome() const { return name_ == "Symbols" || name_ == "Icons"; }
    bool IsOversize() const { return name_ == "Avatars"; }

private:
    std::string name_;
};

class BadgePicker;

// One grid item: a badge name ("(none)" first) and its image once loaded.
class BadgePickerModel : public std::enable_shared_from_this<BadgePickerModel> {
public:
    static std::shared_ptr<BadgePickerModel> Make(std::string name, std::string file,
                                                  BadgePicker* picker);
    BadgePickerModel() : name_("(none)") {}
    BadgePickerModel(std::string name, std::string file, BadgePicker* picker);

    std::string const& Name() const { return name_; }
    QImage const& Image() const { return image_; }
    // Decodes the file here (main thread).
    void LoadImage();
    // Decodes it on the global queue; the image arrives on the main queue.
    void LoadImageAsynchronously();
    void SelectionHasChanged();

private:
    std::string name_;
    std::string file_;
    QImage image_;
    QPointer<BadgePicker> picker_;
};

class BadgePicker : public QWidget {
public:
    static constexpr char const* kNoneName = "(none)";

    explicit BadgePicker(std::unique_ptr<BadgePickerIconFinder> finder = nullptr,
                         QWidget* parent = nullptr);
    ~BadgePicker() override;

    // Opens a picker for the notes beside the view (its right edge); the popover owns it. The
    // picker of an earlier opening goes.
    static BadgePicker* Open(NodeVector const& notes, QWidget* view, platform::UndoManager* undo,
                             std::unique_ptr<BadgePickerIconFinder> finder = nullptr);
    // The picker shown now, or null.
    static BadgePicker* Shown();

    void TestWith(std::unique_ptr<BadgePickerIconFinder> finder);
    // Takes the notes, files the undo step and fills the grid (no popover).
    void For(NodeVector const& notes, platform::UndoManager* undo);

    Node* GetNode() const;
    std::string Badge() const;

    void Update();
    void SetupFamilies();
    void ShowBadgesFor(long family);
    long CurrentFamily();
    long LastFamilyUsed() const;
    std::string CurrentFamilyName() const;
    long ShownFamily() const { return shown_; }
    long FamilyCount() const { return familyCount_; }
    long UserFamilyCount() const { return userFamilyCount_; }
    std::vector<std::string> FamilyLabels() const;
    void ChooseBadgeFamily(long family);

    int SelectedIndex() const;
    BadgePickerModel* SelectedItem() const;
    // As if the user selected the grid's item.
    void Pick(int index);
    void SelectionHasChanged();

    std::vector<std::shared_ptr<BadgePickerModel>> const& IconItems() const { return iconItems_; }
    void ResetIcons();
    void AddIcon(std::shared_ptr<BadgePickerModel> model);
    // The model's image arrived.
    void ImageLoaded(BadgePickerModel const& model);

    bool IsCancelled() const { return cancelled_; }
    void Dismiss();
    QListWidget& Grid() const { return *grid_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<BadgePickerIconFinder> finder_;
    std::vector<std::shared_ptr<BadgePickerModel>> iconItems_;
    NodeVector nodes_;
    platform::UndoManager* undoManager_ = nullptr;
    QTabBar* folderButton_ = nullptr;
    QListWidget* grid_ = nullptr;
    platform::Popover* popover_ = nullptr;
    long familyCount_ = 0;
    long userFamilyCount_ = 0;
    long shown_ = 1;
    bool cancelled_ = false;
    // Set while the grid is filled, so marking the current badge applies nothing.
    bool filling_ = false;
};

}  // namespace plx
