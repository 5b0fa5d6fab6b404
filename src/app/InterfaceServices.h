#pragma once

// The interface's own wiring, on top of the logic's (InstallCoreServices): the main queue is
// drained from Qt's event loop, so that work posted to the main thread (view updates, timers,
// questions) runs in the application, and each user input event closes the undo groups it opened
// (one event, one undo step), and the application's activity is posted to the default
// notification centre and told to the documents' dispatchers. The Get Info popovers, with their
// common-words cloud's find, the date popover of the date cells (one at a time, the last one
// taken down as the program quits), the icon views' policy and the text windows' opener come
// with the maps' services. The program calls it
// once its application object exists, on the main thread; calling it again for the same
// application changes nothing. What it installs goes with the application. What a document,
// its windows and their maps are made with is not installed: the program hands it to each new
// document (MakeDocumentServices).

class QCoreApplication;

namespace plx {

struct DocumentServices;
struct InspectorServices;
struct MapServices;
struct WindowServices;

void InstallInterfaceServices(QCoreApplication& application);

// What the action language reaches outside the program: desktop notifications through the
// session bus's notification service, sounds through the desktop's sound theme, speech through
// the desktop's speech service (QtSpeechEngine). The program
// installs them once, on the main thread; they are taken away again when it is about to quit.
// Tests install fakes of their own (action/OutsideEffects.h).
void InstallOutsideEffects(QCoreApplication& application);

// What every document is made with: its pool of item views and a placard for each large read
// (CPlacard::ReaderProgress). Its view manager is the application's to add (PlxApplication, with
// MakeWindowServices).
DocumentServices MakeDocumentServices();

// What every document window is made with: its map's services (MakeMapServices) and the helpers
// it brings to its map's coordinator (its tabs, view state, view pane and error list, its find
// bar, and the line of a dragged link); the application adds its own parts.
WindowServices MakeWindowServices();

// What every window's map view is made with: the parts of the notes, the item views' field
// placing and editing, the guides, the tabs' view states, the badge picker, further windows,
// text windows and the scroll area.
MapServices MakeMapServices();

// What the inspector's panes are made with: the window layer's progress strip for the statistics
// pane's agent and rule runs.
InspectorServices MakeInspectorServices();

}  // namespace plx
