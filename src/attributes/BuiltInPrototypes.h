#pragma once

// The ten ready-made prototypes (Person, Event, Task, HTML Template, Code, Dashboard, Reference,
// Exploded Notes, Taskpaper Project, Taskpaper Task), found or made on demand as children of the
// top-level container "Prototypes". Each For operation answers the prototype a note already
// stands for at its path, unchanged; else it makes the container when missing, the prototype in
// it, marks it a prototype, gives it its values and tidies the container's map.
//
// Built-in paths pass over adornments at every step: a top-level adornment named "Prototypes" is
// never the container, so the plain container made beside it is what later calls find.
//
// Made on the stack for one use; owns nothing it answers. Used where notes may be changed. Without
// a document, or when the document may not be edited, every operation answers null and changes
// nothing.

#include <functional>
#include <string>
#include <vector>

namespace plx {

class Hypertext;
class Node;

class BuiltInPrototypes {
public:
    explicit BuiltInPrototypes(Hypertext* document) : document_(document) {}
    virtual ~BuiltInPrototypes() = default;

    // The note at "/Prototypes/Person", "/Prototypes/Reference", "/Prototypes/Event" or
    // "/Prototypes"; null when there is none (or no container).
    virtual Node* HasPersonPrototype() const;
    virtual Node* HasReferencePrototype() const;
    virtual Node* HasEventPrototype() const;
    virtual Node* HasContainer() const;
    // "/Prototypes/<name>"; else a note of that name anywhere, as it is; else a new, bare
    // prototype in the container.
    virtual Node* For(std::string const& name);
    virtual Node* ForPerson();
    virtual Node* ForEvent();
    // The prototype "HTML Template".
    virtual Node* ForTemplate();
    virtual Node* ForTask();
    virtual Node* ForCode();
    virtual Node* ForDashboard();
    virtual Node* ForReference();
    virtual Node* ForExplodedNotes();
    virtual Node* ForTaskpaperProject();
    virtual Node* ForTaskpaperTask();
    // The top-level "Prototypes", made with its settings when missing.
    virtual Node* Container();
    // The top-level "Inbox", made when missing.
    virtual Node* Inbox();
    virtual bool CanEdit() const;
    // Lays the container's children out afresh, through the installed clean-up; nothing without
    // one.
    virtual void Cleanup(Node* container) const;

    // The editing layer's grid clean-up, done in place without an undo record (installed at
    // start-up by InstallCoreServices). Install before prototypes are made; not synchronised.
    using ContainerCleanup = std::function<void(Node* container)>;
    static void InstallCleanup(ContainerCleanup cleanup);
    // "IsPrototype" true.
    virtual void BePrototype(Node* note) const;
    virtual Node* Root() const;

    // The prototype of one of the seven names of the built-in prototype menu ("Person", "Event",
    // "Task", "HTML Template", "Code", "Dashboard", "Reference"; compared exactly); null, making
    // nothing, for any other name.
    static Node* Create(Hypertext* document, std::string const& name);

    // The name of the top-level container and the start of every built-in path.
    static constexpr char const* kContainerPath = "/Prototypes";

private:
    struct Setting;
    // Finds the prototype at its path, or makes it with the settings.
    Node* Made(std::string const& name, std::vector<Setting> const& settings);

    Hypertext* document_;
};

}  // namespace plx
