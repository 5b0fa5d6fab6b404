/*
 * Wraps one QTextToSpeech object, which Synthesizer makes on the first call to IsAvailable or
 * StartSpeaking. The other methods use it only if it is already there. The flag speaking_ ties a
 * started text to the state change that ends it, and that change runs the finish callback once for
 * the text. A build without Qt's text-to-speech gets a factory that returns null.
 */
#include "app/QtSpeechEngine.h"

#ifdef PLX_HAVE_TEXT_TO_SPEECH

#include <QObject>
#include <QTextToSpeech>
#include <QVoice>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/MainQueue.h"

namespace plx {
namespace {

class QtSpeechEngine : public SpeechEngine {
public:
    QtSpeechEngine() = default;
    ~QtSpeechEngine() override {
        // Cleared first, so a state change sent while the synthesizer is being destroyed calls
        // nobody back.
        done_ = nullptr;
        delete speech_;
    }
    QtSpeechEngine(QtSpeechEngine const&) = delete;
    QtSpeechEngine& operator=(QtSpeechEngine const&) = delete;

    bool IsAvailable() override {
        QTextToSpeech* const speech = Synthesizer();
        return speech && speech->state() != QTextToSpeech::Error &&
               !speech->availableVoices().isEmpty();
    }
    bool IsSpeaking() const override { return speaking_; }
    std::vector<std::string> Voices() const override {
        std::vector<std::string> names;
        // Being const, this cannot make the synthesizer: the list is empty until IsAvailable or
        // StartSpeaking has made it.
        if (!speech_) return names;
        for (QVoice const& voice : speech_->availableVoices())
            names.push_back(voice.name().toStdString());
        return names;
    }
    std::string DefaultVoice() const override { return default_.name().toStdString(); }
    void SetVoice(std::string const& identifier) override {
        if (!speech_) return;
        QString const wanted = QString::fromStdString(identifier);
        for (QVoice const& voice : speech_->availableVoices()) {
            // The first voice of that name wins; an unknown name leaves the current voice as it
            // was.
            if (voice.name() == wanted) {
                speech_->setVoice(voice);
                return;
            }
        }
    }
    void StartSpeaking(std::string const& text) override {
        QTextToSpeech* const speech = Synthesizer();
        if (!speech) return;
        // Set before say, so a change to Ready or Error that arrives during the call still counts
        // as the end of this text.
        speaking_ = true;
        speech->say(QString::fromStdString(text));
    }
    void SetDidFinishSpeaking(std::function<void()> done) override { done_ = std::move(done); }

private:
    QTextToSpeech* Synthesizer() {
        platform::AssertMainThread();
        if (tried_) return speech_;
        // Set before the engine check, so finding no engine is also remembered and later calls
        // return null at once.
        tried_ = true;
        if (QTextToSpeech::availableEngines().isEmpty()) return nullptr;
        speech_ = new QTextToSpeech();
        // Read before SetVoice can change it, so DefaultVoice keeps naming the voice the
        // synthesizer started with.
        default_ = speech_->voice();
        QObject::connect(speech_, &QTextToSpeech::stateChanged, speech_,
                         [this](QTextToSpeech::State state) {
                             if (!speaking_ || state == QTextToSpeech::Speaking ||
                                 state == QTextToSpeech::Paused)
                                 return;
                             // Ready or Error: the text is done, one way or the other.
                             speaking_ = false;
                             // Called after speaking_ is cleared, so the callback may start the
                             // next text without its flag being overwritten here.
                             if (done_) done_();
                         });
        return speech_;
    }

    QTextToSpeech* speech_ = nullptr;  // owned; made on first use
    bool tried_ = false;
    bool speaking_ = false;
    QVoice default_;
    std::function<void()> done_;
};

}  // namespace

std::unique_ptr<SpeechEngine> MakeQtSpeechEngine() { return std::make_unique<QtSpeechEngine>(); }

}  // namespace plx

#else

namespace plx {

std::unique_ptr<SpeechEngine> MakeQtSpeechEngine() { return nullptr; }

}  // namespace plx

#endif
