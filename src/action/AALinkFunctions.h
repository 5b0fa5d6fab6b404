#pragma once

// The link functions of the language. linkedTo(path[, type]) and linkedFrom test a note's
// visible links; linkTo, linkToOriginal, unlinkTo, linkFrom, linkFromOriginal and unlinkFrom
// make and remove links at once, without undo, for every note the path names.
//
// Link types: the testers compare names exactly ("*" takes any link). The makers look for an
// existing link of exactly that name before making one, so linkTo(/A, "x") links even when a
// link named "ex" exists; the removers read the type as a regular expression over link names
// ("*" any, "*untitled" the unnamed links). Every one answers the truth texts.

#include <memory>
#include <string>

#include "action/AAUnaryWithTarget.h"

namespace plx {

class Link;

class AALinkedTo : public AAUnaryWithTarget {
public:
    explicit AALinkedTo(std::unique_ptr<AAValue> arguments);

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node*, MatchList&) const override { return kNoType; }

    virtual std::string Test(Node const* note, Node const* target, std::string const& type) const;
    virtual std::string OnPath(Node const* note, std::string const& type) const;

protected:
    AALinkedTo(std::unique_ptr<AAValue> arguments, int code);

private:
    std::string type_ = "*";
};

class AALinkedFrom : public AALinkedTo {
public:
    explicit AALinkedFrom(std::unique_ptr<AAValue> arguments);

    std::string Test(Node const* note, Node const* target, std::string const& type) const override;
    std::string OnPath(Node const* note, std::string const& type) const override;
};

class AALinkTo : public AAUnaryWithTarget {
public:
    explicit AALinkTo(std::unique_ptr<AAValue> arguments);

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node*, MatchList&) const override { return kNoType; }

    Link* AlreadyLinked() const { return AlreadyLinked(source_, destination_); }
    virtual Link* AlreadyLinked(Node const* source, Node const* destination) const;
    virtual void DoIt() const;
    virtual void Prepare(Node* note, Node* target);
    virtual bool CanLink(Node* note, Node* target) const;

    std::string const& Path() const { return path_; }
    std::string const& Type() const { return type_; }

protected:
    AALinkTo(std::unique_ptr<AAValue> arguments, int code);
    // The first of the source's visible links to the destination whose name is exactly the
    // type; the removers override it with the regular-expression reading.
    Link* ExactlyNamed(Node const* source, Node const* destination) const;
    Link* MatchingPattern(Node const* source, Node const* destination) const;
    void Make(Node* source, Node* destination) const;
    void Unlink() const;

    std::string path_ = "?";
    std::string type_ = "?";
    Node* source_ = nullptr;
    Node* destination_ = nullptr;
};

class AALinkToOriginal : public AALinkTo {
public:
    explicit AALinkToOriginal(std::unique_ptr<AAValue> arguments);
    void DoIt() const override;
};

class AAUnlinkTo : public AALinkTo {
public:
    explicit AAUnlinkTo(std::unique_ptr<AAValue> arguments);
    Link* AlreadyLinked(Node const* source, Node const* destination) const override;
    void DoIt() const override;
};

class AALinkFrom : public AALinkTo {
public:
    explicit AALinkFrom(std::unique_ptr<AAValue> arguments);
    void Prepare(Node* note, Node* target) override;

protected:
    AALinkFrom(std::unique_ptr<AAValue> arguments, int code);
};

class AALinkFromOriginal : public AALinkFrom {
public:
    explicit AALinkFromOriginal(std::unique_ptr<AAValue> arguments);
    void Prepare(Node* note, Node* target) override;
};

class AAUnlinkFrom : public AALinkFrom {
public:
    explicit AAUnlinkFrom(std::unique_ptr<AAValue> arguments);
    Link* AlreadyLinked(Node const* source, Node const* destination) const override;
    void DoIt() const override;
};

}  // namespace plx
