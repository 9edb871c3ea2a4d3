#include "platform/dienste/Tastatur.h"

#include "platform/dienste/Dienst.h"
#include "platform/vb/Laufzeitfehler.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The X11 name of a character typed as it is; empty for a control character that is no key.
QString zeichenName(QChar c) {
  static const QHash<char16_t, QString> satzzeichen = {
      {u' ', u"space"_s},      {u'!', u"exclam"_s},       {u'"', u"quotedbl"_s},    {u'#', u"numbersign"_s},
      {u'$', u"dollar"_s},     {u'%', u"percent"_s},      {u'&', u"ampersand"_s},   {u'\'', u"apostrophe"_s},
      {u'(', u"parenleft"_s},  {u')', u"parenright"_s},   {u'*', u"asterisk"_s},    {u'+', u"plus"_s},
      {u',', u"comma"_s},      {u'-', u"minus"_s},        {u'.', u"period"_s},      {u'/', u"slash"_s},
      {u':', u"colon"_s},      {u';', u"semicolon"_s},    {u'<', u"less"_s},        {u'=', u"equal"_s},
      {u'>', u"greater"_s},    {u'?', u"question"_s},     {u'@', u"at"_s},          {u'[', u"bracketleft"_s},
      {u'\\', u"backslash"_s}, {u']', u"bracketright"_s}, {u'^', u"asciicircum"_s}, {u'_', u"underscore"_s},
      {u'`', u"grave"_s},      {u'{', u"braceleft"_s},    {u'|', u"bar"_s},         {u'}', u"braceright"_s},
      {u'~', u"asciitilde"_s}, {u'\t', u"Tab"_s},         {u'\r', u"Return"_s},     {u'\n', u"Return"_s},
  };
  const char16_t u = c.unicode();
  if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')) return QString(c);
  const auto it = satzzeichen.constFind(u);
  if (it != satzzeichen.constEnd()) return *it;
  if (u < 0x20 || u == 0x7F || c.isSurrogate()) return {};
  // Any other character by its Unicode keysym.
  return QStringLiteral("U%1").arg(static_cast<uint>(u), 4, 16, QChar(u'0')).toUpper();
}

}  // namespace

QString Taste::text() const {
  QString t;
  if (strg) t += QStringLiteral("ctrl+");
  if (alt) t += QStringLiteral("alt+");
  if (umschalt) t += QStringLiteral("shift+");
  return t + name;
}

namespace Tastenfolge {

namespace {

// The key names inside braces, upper-cased, and their X11 names.
const QHash<QString, QString>& tastenNamen() {
  static const QHash<QString, QString> namen = [] {
    QHash<QString, QString> n = {
        {u"ENTER"_s, u"Return"_s},
        {u"ESC"_s, u"Escape"_s},
        {u"ESCAPE"_s, u"Escape"_s},
        {u"TAB"_s, u"Tab"_s},
        {u"HOME"_s, u"Home"_s},
        {u"END"_s, u"End"_s},
        {u"BS"_s, u"BackSpace"_s},
        {u"BKSP"_s, u"BackSpace"_s},
        {u"BACKSPACE"_s, u"BackSpace"_s},
        {u"DEL"_s, u"Delete"_s},
        {u"DELETE"_s, u"Delete"_s},
        {u"INS"_s, u"Insert"_s},
        {u"INSERT"_s, u"Insert"_s},
        {u"UP"_s, u"Up"_s},
        {u"DOWN"_s, u"Down"_s},
        {u"LEFT"_s, u"Left"_s},
        {u"RIGHT"_s, u"Right"_s},
        {u"PGUP"_s, u"Prior"_s},
        {u"PGDN"_s, u"Next"_s},
        {u"BREAK"_s, u"Break"_s},
        {u"CAPSLOCK"_s, u"Caps_Lock"_s},
        {u"NUMLOCK"_s, u"Num_Lock"_s},
        {u"SCROLLLOCK"_s, u"Scroll_Lock"_s},
        {u"PRTSC"_s, u"Print"_s},
        {u"HELP"_s, u"Help"_s},
        {u"ADD"_s, u"KP_Add"_s},
        {u"SUBTRACT"_s, u"KP_Subtract"_s},
        {u"MULTIPLY"_s, u"KP_Multiply"_s},
        {u"DIVIDE"_s, u"KP_Divide"_s},
    };
    for (int f = 1; f <= 16; ++f) n.insert(u'F' + QString::number(f), u'F' + QString::number(f));
    return n;
  }();
  return namen;
}

}  // namespace

std::optional<QList<Taste>> lesen(const QString& folge) {
  QList<Taste> tasten;
  Taste naechste;
  bool modifikator = false;
  auto hinzu = [&](const QString& name, int anzahl) {
    naechste.name = name;
    for (int i = 0; i < anzahl; ++i) tasten.append(naechste);
    naechste = Taste();
    modifikator = false;
  };
  for (qsizetype i = 0; i < folge.size(); ++i) {
    const QChar c = folge[i];
    if (c == u'^' || c == u'%' || c == u'+') {
      (c == u'^' ? naechste.strg : c == u'%' ? naechste.alt : naechste.umschalt) = true;
      modifikator = true;
    } else if (c == u'~') {
      hinzu(QStringLiteral("Return"), 1);
    } else if (c == u'{') {
      // "{}}" and "{{}" are the braces themselves; otherwise the name runs up to the next "}".
      qsizetype ende = folge.indexOf(u'}', i + 2);
      if (i + 2 < folge.size() && folge[i + 1] == u'}' && folge[i + 2] == u'}')
        ende = i + 2;
      else if (i + 1 < folge.size() && folge[i + 1] == u'}')
        ende = -1;
      if (ende < 0) return std::nullopt;
      const QString innen = folge.mid(i + 1, ende - i - 1);
      i = ende;
      QString name = innen;
      int anzahl = 1;
      const qsizetype blank = innen.lastIndexOf(u' ');
      if (blank > 0) {
        bool ok = false;
        anzahl = innen.mid(blank + 1).toInt(&ok);
        const QString zahl = innen.mid(blank + 1);
        // Only plain digits count; a huge count would only tie the keyboard up.
        if (!ok || zahl.isEmpty() || zahl.front() == u'+' || zahl.front() == u'-' || anzahl > 999) return std::nullopt;
        name = innen.left(blank);
      }
      QString x11;
      if (name.size() == 1)
        x11 = zeichenName(name[0]);
      else
        x11 = tastenNamen().value(name.toUpper());
      if (x11.isEmpty()) return std::nullopt;
      hinzu(x11, anzahl);
    } else {
      const QString x11 = zeichenName(c);
      if (x11.isEmpty()) return std::nullopt;
      hinzu(x11, 1);
    }
  }
  if (modifikator) return std::nullopt;
  return tasten;
}

std::optional<QList<Taste>> text(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  QList<Taste> tasten;
  for (const QChar c : std::as_const(t)) {
    const QString name = c == u'\r' || c == u'\n' || c == u'\t' ? QStringLiteral("space") : zeichenName(c);
    if (name.isEmpty()) return std::nullopt;
    tasten.append({name});
  }
  return tasten;
}

}  // namespace Tastenfolge

namespace {

// X11's key symbols for the names Taste carries.
constexpr quint32 kKeinSymbol = 0;
constexpr quint32 kShiftL = 0xffe1, kShiftR = 0xffe2, kControlL = 0xffe3, kControlR = 0xffe4, kAltL = 0xffe9,
                  kAltR = 0xffea, kMetaL = 0xffe7, kLevel3 = 0xfe03, kModeSwitch = 0xff7e;

// The symbols a key name stands for, the first the one a keyboard map most likely holds; nothing for an unknown name.
QList<quint32> symbole(const QString& name) {
  static const QHash<QString, quint32> namen = [] {
    QHash<QString, quint32> n = {
        {u"Return"_s, 0xff0d},   {u"Escape"_s, 0xff1b},      {u"Tab"_s, 0xff09},         {u"Home"_s, 0xff50},
        {u"End"_s, 0xff57},      {u"BackSpace"_s, 0xff08},   {u"Delete"_s, 0xffff},      {u"Insert"_s, 0xff63},
        {u"Up"_s, 0xff52},       {u"Down"_s, 0xff54},        {u"Left"_s, 0xff51},        {u"Right"_s, 0xff53},
        {u"Prior"_s, 0xff55},    {u"Next"_s, 0xff56},        {u"Break"_s, 0xff6b},       {u"Caps_Lock"_s, 0xffe5},
        {u"Num_Lock"_s, 0xff7f}, {u"Scroll_Lock"_s, 0xff14}, {u"Print"_s, 0xff61},       {u"Help"_s, 0xff6a},
        {u"KP_Add"_s, 0xffab},   {u"KP_Subtract"_s, 0xffad}, {u"KP_Multiply"_s, 0xffaa}, {u"KP_Divide"_s, 0xffaf},
    };
    for (int f = 1; f <= 16; ++f) n.insert(u'F' + QString::number(f), 0xffbe + static_cast<quint32>(f - 1));
    // Every printable ASCII character by the name zeichenName gives it; its symbol is its code.
    for (char16_t c = 0x20; c < 0x7f; ++c) n.insert(zeichenName(QChar(c)), c);
    return n;
  }();
  if (const auto it = namen.constFind(name); it != namen.constEnd()) return {*it};
  bool ok = false;
  const uint code = name.size() == 5 && name.front() == u'U' ? name.mid(1).toUInt(&ok, 16) : 0;
  if (!ok || code < 0xa0) return {};
  // Latin-1 has symbols of the same number; any other character its Unicode symbol, the euro sign its old one too.
  if (code <= 0xff) return {code};
  if (code == 0x20ac) return {0x20ac, 0x01000000u | code};
  return {0x01000000u | code};
}

// Keys into other programs through the X display Qt holds open: the XTEST extension makes the keys, and a grab of
// the server makes the look at the focus and the keys one step. While the server is grabbed it serves no other
// client, so that no program can move the focus between the look and the keys; the grab is held for nothing else
// (a mail program asks this program for the clipboard only after it, while the event loop runs).
class X11Tastatur : public TastaturService {
 public:
  ~X11Tastatur() override { ersatzZuruecksetzen(); }

  int bereitschaft() override {
    const bool wayland =
        qEnvironmentVariable("XDG_SESSION_TYPE").compare(QStringLiteral("wayland"), Qt::CaseInsensitive) == 0;
    if (wayland || QGuiApplication::platformName() != QStringLiteral("xcb")) return vb::ErrTastenNurX11;
    xcb_connection_t* c = verbindung();
    if (!c) return vb::ErrTastenNurX11;
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xcb_test_id);
    return xtest && xtest->present ? 0 : vb::ErrTastenOhneXtest;
  }

  // Only a window that names its process, and a process other than this one, counts: the root window, a
  // window of ours and a window that says nothing about its owner do not.
  quint64 fremderFokus() override {
    if (bereitschaft() != 0) return 0;
    const xcb_window_t fenster = fokusFenster(verbindung());
    if (fenster == XCB_NONE) return 0;
    for (QWindow* w : QGuiApplication::allWindows())
      if (w->handle() && static_cast<quint64>(w->winId()) == fenster) return 0;
    const std::optional<Fensterherkunft> h = herkunft(fenster);
    return h && h->prozess > 0 && h->prozess != QCoreApplication::applicationPid() ? fenster : 0;
  }

  // Every window below the roots, walked one level at a time (each level's questions sent before the first
  // answer is awaited). A window that goes meanwhile is left out with what it held.
  std::optional<QList<quint64>> fenster() override {
    if (bereitschaft() != 0) return std::nullopt;
    xcb_connection_t* c = verbindung();
    QList<xcb_window_t> ebene;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
      ebene.append(it.data->root);
    QList<quint64> ids;
    for (bool wurzeln = true; !ebene.isEmpty(); wurzeln = false) {
      QList<xcb_query_tree_cookie_t> fragen;
      for (const xcb_window_t w : std::as_const(ebene)) fragen.append(xcb_query_tree(c, w));
      QList<xcb_window_t> naechste;
      for (const xcb_query_tree_cookie_t frage : std::as_const(fragen)) {
        const Antwort<xcb_query_tree_reply_t> baum = antwort(xcb_query_tree_reply(c, frage, nullptr));
        if (!baum) {
          if (wurzeln) return std::nullopt;
          continue;
        }
        const xcb_window_t* kinder = xcb_query_tree_children(baum.get());
        for (int i = 0; i < xcb_query_tree_children_length(baum.get()); ++i) {
          naechste.append(kinder[i]);
          ids.append(kinder[i]);
        }
      }
      ebene = naechste;
    }
    return ids;
  }

  // Both properties asked for before either answer is awaited. A window that has gone answers with an error.
  std::optional<Fensterherkunft> herkunft(quint64 fenster) override {
    if (bereitschaft() != 0 || fenster == 0 || fenster > 0xffffffffu) return std::nullopt;
    xcb_connection_t* c = verbindung();
    const xcb_atom_t pidAtom = atom(c, pidAtom_, "_NET_WM_PID");
    if (pidAtom == XCB_ATOM_NONE) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(fenster);
    const xcb_get_property_cookie_t klassenFrage =
        xcb_get_property(c, 0, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 1024);
    const xcb_get_property_cookie_t pidFrage = xcb_get_property(c, 0, id, pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    const Antwort<xcb_get_property_reply_t> klasse = eigenschaft(c, klassenFrage);
    const Antwort<xcb_get_property_reply_t> pid = eigenschaft(c, pidFrage);
    if (!klasse || !pid) return std::nullopt;
    Fensterherkunft h;
    if (pid->type == XCB_ATOM_CARDINAL && pid->format == 32 && xcb_get_property_value_length(pid.get()) >= 4) {
      quint32 wert = 0;
      std::memcpy(&wert, xcb_get_property_value(pid.get()), sizeof wert);
      h.prozess = wert;
    }
    // Two strings, each ended by a zero byte: the instance's name and the class's.
    if (klasse->type == XCB_ATOM_STRING && klasse->format == 8) {
      const QByteArray wert(static_cast<const char*>(xcb_get_property_value(klasse.get())),
                            xcb_get_property_value_length(klasse.get()));
      const QList<QByteArray> teile = wert.split('\0');
      h.name = QString::fromLatin1(teile.value(0));
      h.klasse = QString::fromLatin1(teile.value(1));
    }
    return h;
  }

  int senden(const QString& folge, quint64 fenster) override { return schicken(Tastenfolge::lesen(folge), fenster); }

  // Each character goes as the key of its own symbol; one the keyboard lacks on a spare key.
  int tippen(const QString& text, quint64 fenster) override { return schicken(Tastenfolge::text(text), fenster); }

 private:
  template <class T>
  using Antwort = std::unique_ptr<T, decltype(&std::free)>;
  template <class T>
  static Antwort<T> antwort(T* t) {
    return Antwort<T>(t, &std::free);
  }

  // One key event for XTEST: pressed or released.
  struct Ereignis {
    bool gedrueckt;
    xcb_keycode_t taste;
  };

  // The keyboard map as the server has it now: for each key code from `erste` on, `proTaste` symbols (the core
  // protocol's columns: 0 and 1 the first group without and with Shift, 4 and 5 the same with the third-level key).
  struct Belegung {
    xcb_keycode_t erste = 0;
    int proTaste = 0;
    QList<quint32> symbole;
    quint32 symbol(xcb_keycode_t taste, int spalte) const {
      const qsizetype i = static_cast<qsizetype>(taste - erste) * proTaste + spalte;
      return spalte < proTaste && i >= 0 && i < symbole.size() ? symbole[i] : kKeinSymbol;
    }
    xcb_keycode_t letzte() const {
      return static_cast<xcb_keycode_t>(erste + (proTaste > 0 ? symbole.size() / proTaste : 0) - 1);
    }
    // The key of a symbol and the column it stands in, among the columns given; 0 for none.
    std::pair<xcb_keycode_t, int> finden(quint32 gesucht, std::initializer_list<int> spalten) const {
      for (const int spalte : spalten)
        for (int t = erste; t <= letzte(); ++t)
          if (symbol(static_cast<xcb_keycode_t>(t), spalte) == gesucht) return {static_cast<xcb_keycode_t>(t), spalte};
      return {0, 0};
    }
    xcb_keycode_t modifikator(std::initializer_list<quint32> namen) const {
      for (const quint32 n : namen)
        if (const auto [taste, spalte] = finden(n, {0}); taste != 0) return taste;
      return 0;
    }
  };

  static xcb_connection_t* verbindung() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
  }

  // The answer to a property's request; empty when the server answered with an error.
  static Antwort<xcb_get_property_reply_t> eigenschaft(xcb_connection_t* c, xcb_get_property_cookie_t frage) {
    xcb_generic_error_t* fehler = nullptr;
    Antwort<xcb_get_property_reply_t> a = antwort(xcb_get_property_reply(c, frage, &fehler));
    std::free(fehler);
    return a;
  }

  // The atom of a name (made where the display has none yet), kept for the connection it was asked on;
  // XCB_ATOM_NONE when it cannot be asked.
  xcb_atom_t atom(xcb_connection_t* c, std::pair<xcb_connection_t*, xcb_atom_t>& gemerkt, const char* name) {
    if (gemerkt.first == c && gemerkt.second != XCB_ATOM_NONE) return gemerkt.second;
    xcb_generic_error_t* fehler = nullptr;
    const Antwort<xcb_intern_atom_reply_t> a = antwort(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), &fehler));
    std::free(fehler);
    gemerkt = {c, a ? a->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE)};
    return gemerkt.second;
  }

  // The top-level window of the one that has the keyboard focus: the window manager's client window (the first
  // with WM_STATE on the way up) or, without a window manager, the child of the root on the way; XCB_NONE when
  // the focus is on no window, on the root, or the window went meanwhile.
  xcb_window_t fokusFenster(xcb_connection_t* c) {
    const Antwort<xcb_get_input_focus_reply_t> fokus =
        antwort(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (!fokus || fokus->focus == XCB_NONE || fokus->focus == XCB_INPUT_FOCUS_POINTER_ROOT) return XCB_NONE;
    const xcb_atom_t wmState = atom(c, wmStateAtom_, "WM_STATE");
    xcb_window_t w = fokus->focus;
    for (int tiefe = 0; tiefe < 64; ++tiefe) {
      const xcb_get_property_cookie_t stand = xcb_get_property(c, 0, w, wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0);
      const xcb_query_tree_cookie_t baumFrage = xcb_query_tree(c, w);
      const Antwort<xcb_get_property_reply_t> zustand = eigenschaft(c, stand);
      const Antwort<xcb_query_tree_reply_t> baum = antwort(xcb_query_tree_reply(c, baumFrage, nullptr));
      if (!zustand || !baum || w == baum->root) return XCB_NONE;
      if (zustand->type != XCB_ATOM_NONE || baum->parent == baum->root) return w;
      w = baum->parent;
    }
    return XCB_NONE;
  }

  // The key events of the keys, modifiers around each; nothing when a symbol has no key and no spare one is left.
  std::optional<QList<Ereignis>> ereignisse(xcb_connection_t* c, const QList<Taste>& tasten) {
    const Antwort<xcb_get_keyboard_mapping_reply_t> karte = [&] {
      const xcb_setup_t* setup = xcb_get_setup(c);
      return antwort(xcb_get_keyboard_mapping_reply(
          c,
          xcb_get_keyboard_mapping(c, setup->min_keycode,
                                   static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1)),
          nullptr));
    }();
    if (!karte || karte->keysyms_per_keycode == 0) return std::nullopt;
    Belegung b;
    b.erste = xcb_get_setup(c)->min_keycode;
    b.proTaste = karte->keysyms_per_keycode;
    const xcb_keysym_t* roh = xcb_get_keyboard_mapping_keysyms(karte.get());
    for (int i = 0; i < xcb_get_keyboard_mapping_keysyms_length(karte.get()); ++i) b.symbole.append(roh[i]);
    const xcb_keycode_t umschalt = b.modifikator({kShiftL, kShiftR});
    const xcb_keycode_t strg = b.modifikator({kControlL, kControlR});
    const xcb_keycode_t alt = b.modifikator({kAltL, kAltR, kMetaL});
    const xcb_keycode_t ebene3 = b.modifikator({kLevel3, kModeSwitch});
    QList<Ereignis> e;
    for (const Taste& t : tasten) {
      const QList<quint32> gesucht = symbole(t.name);
      if (gesucht.isEmpty()) return std::nullopt;
      std::pair<xcb_keycode_t, int> fund{0, 0};
      for (const quint32 s : gesucht) {
        if (fund.first == 0) fund = b.finden(s, {0, 1});
        if (fund.first == 0 && ebene3 != 0) fund = b.finden(s, {4, 5});
      }
      if (fund.first == 0) fund = {ersatzTaste(c, b, gesucht.front()), 0};
      if (fund.first == 0) return std::nullopt;
      QList<xcb_keycode_t> halten;
      if (t.strg) halten << strg;
      if (t.alt) halten << alt;
      if (t.umschalt || fund.second == 1 || fund.second == 5) halten << umschalt;
      if (fund.second >= 4) halten << ebene3;
      if (halten.contains(0)) return std::nullopt;
      for (const xcb_keycode_t m : std::as_const(halten)) e.append({true, m});
      e.append({true, fund.first});
      e.append({false, fund.first});
      for (qsizetype i = halten.size() - 1; i >= 0; --i) e.append({false, halten[i]});
    }
    return e;
  }

  // A key that no symbol is on, given the symbol until a moment after the last keys that needed it (a program may
  // read the keyboard map only when the key arrives); 0 when none is left. A spare key given before is used again.
  xcb_keycode_t ersatzTaste(xcb_connection_t* c, const Belegung& b, quint32 symbol) {
    for (const auto& [taste, s] : std::as_const(ersatz_))
      if (s == symbol && b.symbol(taste, 0) == symbol) return taste;
    for (int t = b.letzte(); t >= b.erste; --t) {
      const auto taste = static_cast<xcb_keycode_t>(t);
      bool frei = true;
      for (int spalte = 0; spalte < b.proTaste && frei; ++spalte) frei = b.symbol(taste, spalte) == kKeinSymbol;
      bool vergeben = false;
      for (const auto& e : std::as_const(ersatz_)) vergeben = vergeben || e.first == taste;
      if (!frei || vergeben) continue;
      QList<xcb_keysym_t> spalten(b.proTaste, kKeinSymbol);
      spalten[0] = symbol;
      if (b.proTaste > 1) spalten[1] = symbol;
      xcb_change_keyboard_mapping(c, 1, taste, static_cast<uint8_t>(b.proTaste), spalten.constData());
      ersatz_.append({taste, symbol});
      ersatzVerbindung_ = c;
      return taste;
    }
    return 0;
  }

  // Takes the symbols off the spare keys again (those that still hold them).
  void ersatzZuruecksetzen() {
    xcb_connection_t* c = verbindung();
    if (ersatz_.isEmpty() || !c || c != ersatzVerbindung_) {
      ersatz_.clear();
      return;
    }
    for (const auto& [taste, symbol] : std::as_const(ersatz_)) {
      const Antwort<xcb_get_keyboard_mapping_reply_t> jetzt =
          antwort(xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, taste, 1), nullptr));
      if (!jetzt || jetzt->keysyms_per_keycode == 0 || xcb_get_keyboard_mapping_keysyms(jetzt.get())[0] != symbol)
        continue;
      const QList<xcb_keysym_t> leer(jetzt->keysyms_per_keycode, kKeinSymbol);
      xcb_change_keyboard_mapping(c, 1, taste, jetzt->keysyms_per_keycode, leer.constData());
    }
    xcb_flush(c);
    ersatz_.clear();
  }

  // Keys that could not be read are refused whole: nothing is sent.
  int schicken(const std::optional<QList<Taste>>& tasten, quint64 ziel) {
    if (!tasten) return vb::ErrUngueltigerAufruf;
    if (tasten->isEmpty()) return 0;
    if (const int fehler = bereitschaft()) return fehler;
    xcb_connection_t* c = verbindung();
    const std::optional<QList<Ereignis>> e = ereignisse(c, *tasten);
    if (!e) return vb::ErrTastenGescheitert;
    if (!ersatz_.isEmpty()) zuruecksetzenSpaeter();
    QList<xcb_void_cookie_t> gesendet;
    {
      xcb_grab_server(c);
      const auto freigeben = qScopeGuard([c] {
        xcb_ungrab_server(c);
        xcb_flush(c);
      });
      if (ziel == 0 || fokusFenster(c) != ziel) return vb::ErrTastenFokusVerloren;
      for (qsizetype i = 0; i < e->size(); ++i) {
        const Ereignis& k = (*e)[i];
        // A key pressed again at once would carry the time of its release, which programs take for the key held
        // down (a repeat): the server waits a millisecond first.
        const bool wieder = k.gedrueckt && i > 0 && !(*e)[i - 1].gedrueckt && (*e)[i - 1].taste == k.taste;
        gesendet.append(xcb_test_fake_input_checked(c, k.gedrueckt ? XCB_KEY_PRESS : XCB_KEY_RELEASE, k.taste,
                                                    wieder ? 1 : XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0));
      }
    }
    bool ok = true;
    for (const xcb_void_cookie_t k : std::as_const(gesendet)) {
      xcb_generic_error_t* fehler = xcb_request_check(c, k);
      ok = ok && !fehler;
      std::free(fehler);
    }
    return ok ? 0 : vb::ErrTastenGescheitert;
  }

  // The spare keys keep their symbols a moment after the last keys (and no longer than this program runs).
  void zuruecksetzenSpaeter() {
    if (!zuruecksetzen_) {
      zuruecksetzen_ = std::make_unique<QTimer>();
      zuruecksetzen_->setSingleShot(true);
      QObject::connect(zuruecksetzen_.get(), &QTimer::timeout, [this] { ersatzZuruecksetzen(); });
      QObject::connect(qGuiApp, &QCoreApplication::aboutToQuit, zuruecksetzen_.get(),
                       [this] { ersatzZuruecksetzen(); });
    }
    zuruecksetzen_->start(2000);
  }

  std::pair<xcb_connection_t*, xcb_atom_t> pidAtom_{nullptr, XCB_ATOM_NONE};
  std::pair<xcb_connection_t*, xcb_atom_t> wmStateAtom_{nullptr, XCB_ATOM_NONE};
  QList<std::pair<xcb_keycode_t, quint32>> ersatz_;  // spare keys given a symbol, and that symbol
  xcb_connection_t* ersatzVerbindung_ = nullptr;
  std::unique_ptr<QTimer> zuruecksetzen_;
};

using Slot = Dienst<TastaturService, X11Tastatur>;

}  // namespace

namespace Tastatur {
TastaturService& service() { return Slot::service(); }
std::unique_ptr<TastaturService> install(std::unique_ptr<TastaturService> service) {
  return Slot::install(std::move(service));
}
}  // namespace Tastatur
