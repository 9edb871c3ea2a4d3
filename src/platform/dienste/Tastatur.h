#pragma once
// Keystrokes into other programs: the key-sequence notation ("~" Enter; "^", "%", "+" Ctrl, Alt, Shift
// before a key; "{Key}" and "{Key n}" a named key, n times; every other character as it is), and the
// service that sends keys and types text into a window of another program while it has the keyboard focus. The
// real back end works on the X display Qt holds open (its keys through the XTEST extension); elsewhere it sends
// nothing and says why.
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// One key press: an X11 key name ("Home", "a", "U00E4") with its modifiers.
struct Taste {
  QString name;
  bool strg = false;
  bool alt = false;
  bool umschalt = false;
  // As xdotool's key command takes it: "ctrl+alt+shift+Home".
  QString text() const;
  bool operator==(const Taste&) const = default;
};

namespace Tastenfolge {
// The keys of a sequence in the notation; nothing when any part of it cannot be read (an unknown key
// name, a count that is no number, a modifier without a key, an unclosed brace), so that a sequence is
// refused whole and never sent in part. The empty sequence is no keys.
std::optional<QList<Taste>> lesen(const QString& folge);
// The keys that type a text as it stands (umlauts and "ß" included). A line break (CR LF, CR or LF) or a
// Tab in it is typed as a blank: a field's text must not confirm or move on in the other program. Nothing
// when a character has no key.
std::optional<QList<Taste>> text(const QString& text);
}  // namespace Tastenfolge

// What a window says of its owner: the process it names (_NET_WM_PID, 0 when it names none) and its class
// (WM_CLASS: the instance's name and the class's name, each "" when it has none).
struct Fensterherkunft {
  qint64 prozess = 0;
  QString name;
  QString klasse;
  bool operator==(const Fensterherkunft&) const = default;
};

class TastaturService {
 public:
  virtual ~TastaturService() = default;
  // 0 when keys can reach other programs here, else the error number that says why not (nur X11, the X server
  // lacks XTEST).
  virtual int bereitschaft() = 0;
  // The window of another program that has the keyboard focus (its id), 0 when none has: the root window, a
  // window of ours and a window that says nothing about its owner count as none.
  virtual quint64 fremderFokus() = 0;
  // The ids of every window there is now, of any program, shown or not; nothing when they cannot be listed.
  // A window that takes the focus later and is not among them is a new one.
  virtual std::optional<QList<quint64>> fenster() = 0;
  // What a window (of any program, this one too) says of its owner; nothing when it cannot be asked (no X11
  // session, or the window is gone).
  virtual std::optional<Fensterherkunft> herkunft(quint64 fenster) = 0;
  // Sends the keys of a sequence in the notation into `fenster` (an id fremderFokus named) while it has the focus.
  // The look at the focus and the keys are one step that no other program can come between: the keys reach that
  // window or none. 0; ErrTastenFokusVerloren when another window has the focus then (nothing is sent); or the
  // error number: an unreadable sequence sends nothing.
  virtual int senden(const QString& folge, quint64 fenster) = 0;
  // Types the text into `fenster` as Tastenfolge::text gives its keys, as senden does; 0 or an error number.
  virtual int tippen(const QString& text, quint64 fenster) = 0;
};

namespace Tastatur {
TastaturService& service();
// Installs a service (tests) and returns the previous one; nullptr restores the real one.
std::unique_ptr<TastaturService> install(std::unique_ptr<TastaturService> service);
}  // namespace Tastatur
