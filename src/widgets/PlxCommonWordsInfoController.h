#pragma once

// The "words" Get Info pane: the hundred most frequent words of a chosen stretch of the document
// around the note, stop words left out, shown as a word cloud. A pop-up chooses the stretch (the
// whole document, the parent's section, the note's section, the note alone), a slider the
// largest type size; Copy puts the cloud on the pasteboard as a PDF.
//
// The stop words are those of "stoplist.txt" among the configuration files, read once when the
// pane is made, and those of the document's note named "stoplist", added at every update.
//
// The cloud itself (PlxCommonWordsView) is drawn above this layer; the pane talks to it through
// CommonWordsCloud and is given a maker for it.
//
// Main thread only.

#include <QComboBox>
#include <QSlider>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/WordList.h"
#include "model/WordRecord.h"
#include "widgets/PlxInfoPanelController.h"

namespace plx {

class PlxCommonWordsInfoController;

// What the pane asks of its word cloud.
class CommonWordsCloud {
public:
    virtual ~CommonWordsCloud() = default;
    // The view to place in the pane (the pane's child).
    virtual QWidget& View() = 0;
    virtual void SetController(PlxCommonWordsInfoController* pane) = 0;
    // The largest type size, in points; kept for the next layout.
    virtual void SetMaxSize(double points) = 0;
    // The face the words are set in (UTF-8); kept for the next layout.
    virtual void SetFontName(std::string const& name) = 0;
    // Keeps the words, lays them out and redraws.
    virtual void SetWords(std::vector<WordRecord> words) = 0;
    // Lays the kept words out again for the view's new size and redraws.
    virtual void Resized() = 0;
};

class PlxCommonWordsInfoController : public PlxInfoPanelController {
public:
    // The scope pop-up's items, in order.
    enum class Scope { kDocument, kParentSection, kNoteSection, kNote };
    using CloudMaker = std::function<CommonWordsCloud*(QWidget* parent)>;
    // Finds a clicked word in the note's document, shown beside the cloud; whether the find
    // popover showed. It lies above this layer; the pane is given it (none: a click finds
    // nothing).
    using WordFinder = std::function<bool(std::string const& word, QWidget& anchor, Node* note)>;

    static constexpr int kMostWords = 100;
    static constexpr int kStartingMaxSize = 64;

    // The cloud is made by the maker, as a child of the pane.
    PlxCommonWordsInfoController(InfoHost* host, QWidget* parent, CloudMaker cloud,
                                 WordFinder finder = {});
    ~PlxCommonWordsInfoController() override;

    void Update() override;
    void Resized() override;
    void WillBeRemoved() override;
    // Brings the note's word index up to date.
    void UpdateIndex();
    // The pop-up's and the slider's actions, and Copy.
    void ChangedScope();
    void ChangeSize();
    void Copy();
    // The cloud's click on a word: whether the find popover showed.
    bool FindWord(std::string const& word);
    // The cloud's whole bounds as a PDF document.
    std::string CloudPdf() const;

    CommonWordsCloud& Cloud() const { return *cloud_; }
    QComboBox& ScopeButton() const { return *scopeButton_; }
    QSlider& MaxSizeSlider() const { return *maxSizeSlider_; }
    WordList StopList() const { return stopList_; }
    void SetStopList(WordList list) { stopList_ = std::move(list); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WordFinder finder_;
    CommonWordsCloud* cloud_ = nullptr;
    QComboBox* scopeButton_ = nullptr;
    QSlider* maxSizeSlider_ = nullptr;
    WordList stopList_;
    bool watchingCloud_ = false;
};

}  // namespace plx
