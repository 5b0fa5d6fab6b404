#pragma once

// One check over every note of a document, run by the periodic error scan: for each note in
// outline order (the root first, stopping once the document begins to close) it stores the note,
// asks NeedsChecking, and Check posts an error made by CreateError. Each error carries a test
// over its note that the list's recheck asks. Run under the model lock.

#include <memory>
#include <string>

#include "action/PlxError.h"

namespace plx {

class Hypertext;
class Node;

class PlxErrorCheck {
public:
    explicit PlxErrorCheck(Hypertext* document) : hypertext_(document) {}
    virtual ~PlxErrorCheck() = default;

    // Prepares, then checks every note.
    void Run();

protected:
    virtual void Prepare() {}
    virtual bool NeedsChecking() const { return true; }
    virtual void Check(Node* note);
    virtual std::shared_ptr<PlxError> CreateError() const { return nullptr; }

    void PostError() const;
    void PostErrorWithString(std::string const& text) const;

    Hypertext* hypertext_;
    Node* node_ = nullptr;
};

class PlxErrorCheckAgentsWithoutQueries : public PlxErrorCheck {
public:
    using PlxErrorCheck::PlxErrorCheck;

protected:
    bool NeedsChecking() const override;
    void Check(Node* note) override;
    std::shared_ptr<PlxError> CreateError() const override;
};

// The shared test of the four parse checks: the note's own text of one attribute does not parse
// as an expression, or its tree is not valid for the note.
class PlxErrorCheckUnparseable : public PlxErrorCheck {
public:
    PlxErrorCheckUnparseable(Hypertext* document, std::string attribute)
        : PlxErrorCheck(document), attribute_(std::move(attribute)) {}

protected:
    void Check(Node* note) override;
    std::shared_ptr<PlxError> CreateError() const override;
    virtual std::shared_ptr<PlxError> MakeError() const = 0;
    // The tree's message rather than the text, when it has one.
    virtual bool ArgumentFromTree() const { return true; }
    std::string Text() const;

    std::string attribute_;
};

class PlxErrorCheckUnparseableQueries : public PlxErrorCheckUnparseable {
public:
    explicit PlxErrorCheckUnparseableQueries(Hypertext* document)
        : PlxErrorCheckUnparseable(document, "AgentQuery") {}

protected:
    bool NeedsChecking() const override;
    std::shared_ptr<PlxError> MakeError() const override { return PlxError::UnparseableQuery(); }
};

class PlxErrorCheckUnparseableAgentActions : public PlxErrorCheckUnparseable {
public:
    explicit PlxErrorCheckUnparseableAgentActions(Hypertext* document)
        : PlxErrorCheckUnparseable(document, "AgentAction") {}

protected:
    bool NeedsChecking() const override;
    std::shared_ptr<PlxError> MakeError() const override {
        return PlxError::UnparseableAgentAction();
    }
};

class PlxErrorCheckUnparseableOnAddActions : public PlxErrorCheckUnparseable {
public:
    explicit PlxErrorCheckUnparseableOnAddActions(Hypertext* document)
        : PlxErrorCheckUnparseable(document, "OnAdd") {}

protected:
    bool NeedsChecking() const override;
    bool ArgumentFromTree() const override { return false; }
    std::shared_ptr<PlxError> MakeError() const override {
        return PlxError::UnparseableOnAddAction();
    }
};

class PlxErrorCheckUnparseableDisplayExpression : public PlxErrorCheckUnparseable {
public:
    explicit PlxErrorCheckUnparseableDisplayExpression(Hypertext* document)
        : PlxErrorCheckUnparseable(document, "DisplayExpression") {}

protected:
    bool NeedsChecking() const override;
    std::shared_ptr<PlxError> MakeError() const override {
        return PlxError::UnparseableDisplayExpression();
    }
};

class PlxErrorCheckMissingTemplates : public PlxErrorCheck {
public:
    using PlxErrorCheck::PlxErrorCheck;

protected:
    void Prepare() override;
    bool NeedsChecking() const override;
    void Check(Node* note) override;
    std::shared_ptr<PlxError> CreateError() const override;

private:
    std::string defaultTemplate_;
};

}  // namespace plx
