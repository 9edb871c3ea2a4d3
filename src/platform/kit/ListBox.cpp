#include "platform/kit/Controls.h"

#include "platform/kit/ControlsIntern.h"
#include "platform/kit/Twips.h"
#include "platform/vb/Gleichzeitig.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vb {

using steuerelemente::tastenVorlauf;

namespace {
// Where the tab stops of a list lie, in pixels from the item's left edge: the stops given in dialog units (a
// quarter of the average character width), then on at the distance of the last two (of the one stop, when
// only one is given); without stops, every eight average characters. A stop that does not lie right of the
// one before it is passed over. Stop 0 is where a line's first part starts.
class Tabstopps {
 public:
  Tabstopps(const QList<int>& stops, const QFontMetrics& fm)
      : einheit_(std::max(1, fm.averageCharWidth()) / 4.0),
        abstand_(stops.size() > 1  ? stops.last() - stops[stops.size() - 2]
                 : stops.isEmpty() ? 32
                                   : stops.first()) {
    if (abstand_ <= 0) abstand_ = 32;
    pixel_.push_back(2);
    for (const int s : stops)
      if (s > einheiten_) anhaengen(s);
  }
  // Works the stops out up to stop k.
  void bis(size_t k) {
    while (k >= pixel_.size()) anhaengen(einheiten_ + abstand_);
  }
  // Where stop k lies (worked out already).
  int bei(size_t k) const { return pixel_[k]; }
  // The first stop right of x, searched from stop k on: the part after one that ends at x starts there. k
  // becomes its number.
  int nach(int x, size_t& k) {
    for (bis(k); pixel_[k] <= x; bis(++k)) {
    }
    return pixel_[k];
  }

 private:
  void anhaengen(int einheiten) {
    einheiten_ = einheiten;
    const int x = 2 + static_cast<int>(einheiten * einheit_);
    if (x > pixel_.back()) pixel_.push_back(x);
  }
  const double einheit_;
  int abstand_;
  int einheiten_ = 0;  // the last stop's
  std::vector<int> pixel_;
};

// Lays out the parts of a TAB-separated line as the list draws them: each part starts where the one before
// it ends, moved on to the next tab stop, so that a part wider than its column pushes the rest of its line on
// and nothing of it is hidden. `messen` gives a part's width; `teil(text, x, breite)` is told where each part
// goes (whole pixels, its width rounded up: a text half a pixel wider than its room would lose its last
// stroke). Returns where the line ends, the item's margin after its last part that shows anything included.
template <class Messen, class Teil>
int auslegen(QStringView zeile, Tabstopps& stopps, Messen&& messen, Teil&& teil) {
  const char16_t* z = zeile.utf16();
  qsizetype ende = zeile.size();
  while (ende > 0 && z[ende - 1] == u'\t') --ende;
  if (ende == 0) return 0;
  size_t stopp = 0;
  int x = stopps.bei(stopp);
  for (qsizetype anfang = 0;;) {
    qsizetype tab = anfang;
    while (tab < ende && z[tab] != u'\t') ++tab;
    const QStringView text(z + anfang, tab - anfang);
    const int breite = text.isEmpty() ? 0 : static_cast<int>(std::ceil(messen(text)));
    teil(text, x, breite);
    if (tab == ende) return x + breite + 4;
    x = stopps.nach(x + breite, stopp);
    anfang = tab + 1;
  }
}

// The positions of the TABs among the first n characters (n below 65520), written to tabs (which has room
// for n + 16), and their count; -1 when a character from 0x100 on is among them.
qsizetype tabsSuchen(const char16_t* z, qsizetype n, quint16* tabs) {
  qsizetype k = 0, i = 0;
  char16_t alle = 0;
#ifdef __SSE2__
  // Sixteen characters at a time, without a branch for each TAB. For each set of eight bits, the places of
  // the bits set (one a byte) and their count.
  static constexpr std::array<quint64, 256> stellen = [] {
    std::array<quint64, 256> t{};
    for (unsigned m = 0; m < 256; ++m)
      for (unsigned b = 0, j = 0; b < 8; ++b)
        if (m >> b & 1) t[m] |= quint64{b} << (8 * j++);
    return t;
  }();
  static constexpr std::array<quint8, 256> anzahl = [] {
    std::array<quint8, 256> t{};
    for (unsigned m = 0; m < 256; ++m) t[m] = static_cast<quint8>(std::popcount(m));
    return t;
  }();
  const __m128i tab = _mm_set1_epi16(u'\t');
  __m128i oder = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z + i + 8));
    oder = _mm_or_si128(oder, _mm_or_si128(a, b));
    const auto m =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(a, tab), _mm_cmpeq_epi16(b, tab))));
    for (const unsigned h : {0u, 8u}) {
      const unsigned acht = (m >> h) & 0xFF;
      const __m128i orte =
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&stellen[acht])), _mm_setzero_si128());
      _mm_storeu_si128(reinterpret_cast<__m128i*>(tabs + k),
                       _mm_add_epi16(orte, _mm_set1_epi16(static_cast<short>(i + h))));
      k += anzahl[acht];
    }
  }
  alignas(16) char16_t oderZeichen[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(oderZeichen), oder);
  for (const char16_t c : oderZeichen) alle |= c;
#endif
  for (; i < n; ++i) {
    alle |= z[i];
    if (z[i] == u'\t') tabs[k++] = static_cast<quint16>(i);
  }
  return alle < 0x100 ? k : -1;
}

// The width of texts in a font as shaping gives it, from the width of each character and each pair of
// characters, each shaped once: Latin text is only kerned by pairs, so for it the sum is the shaped width,
// and 32000 lines cost a few hundred shapings instead of 32000 (a ligature of three letters may differ by
// a pixel, within an item's margin). A text with characters of another script is shaped whole. Widths are
// counted in 64ths of a pixel, the unit shaping gives them in, so that the sum is exact; what a character
// adds after one of Latin-1 (or at the start) is looked up in a table, the rest in hashes.
class Textbreiten {
 public:
  explicit Textbreiten(const QFont& schrift) : fm_(schrift), latein1_(257 * 256, kUnbekannt) {}
  // Without Messen from the table only: NaN when the text needs a width that is not in it yet (and
  // nothing changes, so that several threads may ask at once).
  template <bool Messen = true>
  qreal breite(QStringView text) {
    const char16_t* z = text.utf16();
    const qsizetype n = text.size();
    const qint32* tabelle = latein1_.data();
    qint64 b = 0;
    char16_t vor = kAllein;
    qsizetype i = 0;
    for (; i < n; ++i) {
      const char16_t c = z[i];
      if (c >= 256) break;
      const qint32 w = tabelle[vor * 256 + c];
      if (w == kUnbekannt) break;
      b += w;
      vor = c;
    }
    if (i == n) return static_cast<qreal>(b) / 64;
    if constexpr (Messen)
      return weiter(text, i, b, vor);
    else
      return std::numeric_limits<qreal>::quiet_NaN();
  }
  // More than any character of Latin-1 adds after another: the widest of them, and kerning, which moves a
  // letter by far less than an eighth of the font's height.
  double hoechsterZuwachs() const {
    qreal breiteste = 0;
    for (char16_t c = 0; c < 256; ++c) breiteste = std::max(breiteste, fm_.horizontalAdvance(QChar(c)));
    return breiteste + fm_.height() / 8;
  }

 private:
  static constexpr qint32 kUnbekannt = std::numeric_limits<qint32>::min();
  static constexpr char16_t kAllein = 256;  // the row of the table for a character alone
  // The text's width from character i on, b (64ths) up to it, vor its character before (kAllein at the
  // start): what is not in the table yet is measured, and kept in it when both characters are of Latin-1.
  Q_NEVER_INLINE qreal weiter(QStringView text, qsizetype i, qint64 b, char16_t vor) {
    for (bool anfang = i == 0; i < text.size(); ++i, anfang = false) {
      const char16_t c = text[i].unicode();
      if (!nurPaarweise(c)) return fm_.horizontalAdvance(text.toString());
      const qint32 w = anfang ? einzeln(c) : zuwachs(vor, c);
      if ((anfang || vor < 256) && c < 256) latein1_[(anfang ? kAllein : vor) * 256 + c] = w;
      b += w;
      vor = c;
    }
    return static_cast<qreal>(b) / 64;
  }
  static bool nurPaarweise(char16_t c) {
    if (c < 0x250) return true;  // Latin, its punctuation and digits
    const QChar z(c);
    if (z.isSurrogate()) return false;
    const QChar::Script s = z.script();
    return s == QChar::Script_Latin || s == QChar::Script_Common || s == QChar::Script_Inherited;
  }
  qint32 messen(const QString& text) const {
    return static_cast<qint32>(std::lround(fm_.horizontalAdvance(text) * 64));
  }
  qint32 einzeln(char16_t c) {
    auto it = einzeln_.constFind(c);
    if (it == einzeln_.cend()) it = einzeln_.insert(c, messen(QString(QChar(c))));
    return *it;
  }
  // What b adds after a: the pair's width less a's (a's kerning with b included; a character that shaping
  // hides, such as a soft hyphen, adds nothing).
  qint32 zuwachs(char16_t a, char16_t b) {
    const quint32 schluessel = (quint32(a) << 16) | b;
    auto it = paare_.constFind(schluessel);
    if (it == paare_.cend()) {
      const QChar paar[] = {QChar(a), QChar(b)};
      it = paare_.insert(schluessel, messen(QString(paar, 2)) - einzeln(a));
    }
    return *it;
  }
  const QFontMetricsF fm_;
  std::vector<qint32> latein1_;
  QHash<char16_t, qint32> einzeln_;
  QHash<quint32, qint32> paare_;
};
}  // namespace

// The pixels a TAB-separated line takes as the list draws it (auslegen).
class Zeilenmass {
 public:
  Zeilenmass(const QFont& schrift, const QList<int>& stops)
      : fmf_(schrift), stopps_(stops, QFontMetrics(schrift)), texte_(schrift) {}
  // Shaped as the list draws the line.
  int gezeichnet(QStringView zeile) {
    return auslegen(
        zeile, stopps_, [this](QStringView text) { return fmf_.horizontalAdvance(text.toString()); },
        [](QStringView, int, int) {});
  }
  // The widest of the lines, each from the widths of its characters and their pairs (Textbreiten). The first
  // lines are measured here, shaping the characters and pairs that most lines hold; the rest of many lines
  // on a few threads, from what is known, and a line that needs more comes back here.
  int breiteste(const QStringList& zeilen) {
    const qsizetype n = zeilen.size();
    constexpr qsizetype kVorweg = 2048, kPortion = 512;
    const qsizetype vorweg = n < 4 * kVorweg ? n : kVorweg;
    int breite = 0;
    for (qsizetype i = 0; i < vorweg; ++i) breite = std::max(breite, ausPaaren<true>(zeilen[i], tabs_));
    if (vorweg == n) return breite;
    // What the threads may need, worked out beforehand.
    stopps_.bis(kStopps);
    sicherePlaetze(kStopps - 1);
    const int faeden = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    std::vector<int> breiteste(faeden, 0);
    std::vector<std::vector<qsizetype>> zurueck(faeden);
    std::atomic<qsizetype> naechste{vorweg};
    gleichzeitig(faeden, [&](int t) {
      std::vector<quint16> tabs;
      for (qsizetype von; (von = naechste.fetch_add(kPortion)) < n;) {
        for (qsizetype i = von; i < std::min(n, von + kPortion); ++i) {
          const int b = ausPaaren<false>(zeilen[i], tabs);
          if (b < 0)
            zurueck[t].push_back(i);
          else
            breiteste[t] = std::max(breiteste[t], b);
        }
      }
    });
    for (int t = 0; t < faeden; ++t) {
      breite = std::max(breite, breiteste[t]);
      for (const qsizetype i : zurueck[t]) breite = std::max(breite, ausPaaren<true>(zeilen[i], tabs_));
    }
    return breite;
  }

 private:
  static constexpr size_t kStopps = 256;  // worked out for the threads
  // From the widths of its characters and their pairs; a part of Latin-1 that is too short to reach the next
  // stop, however wide its characters, is not measured at all. Without Messen, nothing changes: -1 when the
  // line needs a width or stop that is not known yet.
  template <bool Messen>
  int ausPaaren(QStringView zeile, std::vector<quint16>& tabs) {
    const char16_t* z = zeile.utf16();
    qsizetype ende = zeile.size();
    while (ende > 0 && z[ende - 1] == u'\t') --ende;
    if (ende == 0) return 0;
    if (static_cast<qsizetype>(tabs.size()) < ende + 16) tabs.resize(ende + 16);
    const qsizetype anzahl = ende < 65520 ? tabsSuchen(z, ende, tabs.data()) : -1;
    if (anzahl < 0) {
      if constexpr (!Messen) return -1;
      return auslegen(
          zeile, stopps_, [this](QStringView text) { return texte_.breite(text); }, [](QStringView, int, int) {});
    }
    // Every part starts at a stop.
    const auto breite = [this](QStringView text) { return texte_.breite<Messen>(text); };
    size_t stopp = 0;
    qsizetype anfang = 0;
    for (qsizetype j = 0; j <= anzahl; ++j) {
      const qsizetype tab = j < anzahl ? tabs[j] : ende;
      if constexpr (!Messen)
        if (stopp + 1 >= kStopps) return -1;
      if (j < anzahl && tab - anfang <= sicherePlaetze(stopp)) {
        ++stopp;
      } else {
        const qreal b = breite(QStringView(z + anfang, tab - anfang));
        if constexpr (!Messen)
          if (std::isnan(b)) return -1;
        const int x = stopps_.bei(stopp) + static_cast<int>(std::ceil(b));
        if (j == anzahl) return x + 4;
        if constexpr (Messen) {
          stopps_.nach(x, stopp);
        } else {
          while (stopp < kStopps && stopps_.bei(stopp) <= x) ++stopp;
          if (stopp == kStopps) return -1;
        }
      }
      anfang = tab + 1;
    }
    return 0;  // not reached: the last part ends the line
  }
  // How many characters of Latin-1 a part that starts at stop k may hold and surely end before the next
  // stop (Textbreiten::hoechsterZuwachs).
  int sicherePlaetze(size_t k) {
    if (k < plaetze_.size()) return plaetze_[k];
    if (hoechsterZuwachs_ < 0) hoechsterZuwachs_ = texte_.hoechsterZuwachs();
    stopps_.bis(k + 1);
    while (plaetze_.size() <= k) {
      const size_t i = plaetze_.size();
      plaetze_.push_back(static_cast<int>((stopps_.bei(i + 1) - stopps_.bei(i) - 1) / hoechsterZuwachs_));
    }
    return plaetze_[k];
  }
  const QFontMetricsF fmf_;
  Tabstopps stopps_;
  Textbreiten texte_;
  double hoechsterZuwachs_ = -1;
  std::vector<int> plaetze_;
  std::vector<quint16> tabs_;
};

namespace {
// Draws the TAB-separated parts of an item at the list's tab stops (auslegen).
class TabDelegate : public QStyledItemDelegate {
 public:
  TabDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}
  // Every line is as wide as the widest, so that the sideways range ends where that line ends. A line with
  // TABs counts as it is drawn here (the style would measure it with its own tab stops and the TABs of its
  // empty last fields, far wider); one without is drawn, and measured, by the style.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    if (!list_->HorizontalScrollen()) return s;
    const int eigene = index.data().toString().contains(u'\t') ? 0 : s.width();
    s.setWidth(std::max(eigene, list_->breitesteZeile()));
    return s;
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString text = index.data().toString();
    if (!text.contains(u'\t')) {
      QStyledItemDelegate::paint(p, option, index);
      return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
    p->save();
    p->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const QFontMetricsF fm(opt.font);
    Tabstopps stopps(list_->tabStops(), opt.fontMetrics);
    const QRect& zeile = opt.rect;
    auslegen(
        text, stopps, [&fm](QStringView teil) { return fm.horizontalAdvance(teil.toString()); },
        [p, &zeile](QStringView teil, int x, int breite) {
          if (teil.isEmpty()) return;
          p->drawText(QRect(zeile.left() + x, zeile.top(), breite, zeile.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, teil.toString());
        });
    p->restore();
  }

 private:
  ListBox* list_;
};
}  // namespace

ListBox::~ListBox() = default;

ListBox::ListBox(QWidget* parent) : QListView(parent), model_(new ListModel(this)) {
  setModel(model_);
  modellVerbinden();
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setItemDelegate(new TabDelegate(this));
  setTextElideMode(Qt::ElideNone);
  setWordWrap(false);
  // The runtime's list box has no horizontal scroll bar: long lines are cut at the right edge. (A low
  // list would otherwise lose most of its height to the bar.)
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ListBox::modellVerbinden() {
  connect(model_, &ListModel::markeGeaendert, this, [this] {
    if (Click) Click();
  });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // A user's click on the selected item or a key that moves the selection.
    if (settingIndex_ || selectionMode() == QAbstractItemView::SingleSelection) return;
    if (Click) Click();
  });
  // The lines replaced at once by their owner (a sort or load of the record table): no line is
  // selected any more, and Qt's own choice of a current row is no user's move.
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { settingIndex_ = true; });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    settingIndex_ = false;
    listIndex_ = -1;
    showIndex(-1);
  });
  // Lines that change may change the widest one.
  const auto neuMessen = [this] { breitesteZeile_ = -1; };
  connect(model_, &QAbstractItemModel::modelReset, this, neuMessen);
  connect(model_, &QAbstractItemModel::layoutChanged, this, neuMessen);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, neuMessen);
  // A line typed into or added is measured alone: the record list changes a line at every key release, and
  // measuring all its lines each time would slow typing. The widest may then be a line that is gone, which
  // only leaves the scroll bar a little room to spare.
  const auto dazuMessen = [this](int von, int bis) {
    if (breitesteZeile_ < 0) return;
    for (int i = von; i <= bis && i < model_->rowCount(); ++i)
      breitesteZeile_ = std::max(breitesteZeile_, mass().gezeichnet(model_->items().at(i)));
  };
  connect(model_, &QAbstractItemModel::rowsInserted, this,
          [dazuMessen](const QModelIndex&, int von, int bis) { dazuMessen(von, bis); });
  connect(model_, &QAbstractItemModel::dataChanged, this,
          [dazuMessen](const QModelIndex& a, const QModelIndex& b) { dazuMessen(a.row(), b.row()); });
}

void ListBox::setHorizontalScrollen(bool an) {
  horizontalScrollen_ = an;
  breitesteZeile_ = -1;
  if (columns_ <= 0) setHorizontalScrollBarPolicy(an ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  scheduleDelayedItemsLayout();
}

int ListBox::breitesteZeile() const {
  if (breitesteZeile_ >= 0) return breitesteZeile_;
  const int breite = mass().breiteste(model_->items());
  breitesteZeile_ = breite;
  return breite;
}

// Kept while font and tab stops stay: the widths of characters and pairs it has shaped serve every later
// measure (a sort fills the list anew).
Zeilenmass& ListBox::mass() const {
  if (!mass_) mass_ = std::make_unique<Zeilenmass>(font(), tabStops_);
  return *mass_;
}

int ListBox::zeilenBreite(int i) const {
  if (i < 0 || i >= ListCount()) return 0;
  return mass().gezeichnet(model_->items().at(i));
}

void ListBox::setBestand(ListModel* model) {
  settingIndex_ = true;
  QItemSelectionModel* alt = selectionModel();
  if (model_->parent() == this) model_->deleteLater();
  model_ = model;
  setModel(model_);
  delete alt;
  modellVerbinden();
  settingIndex_ = false;
  listIndex_ = -1;
  showIndex(-1);
}

int ListBox::compare(const QString& a, const QString& b) { return ListModel::vergleichen(a, b); }

int ListBox::ListCount() const { return model_->rowCount(); }
QString ListBox::List(int i) const { return (i >= 0 && i < model_->items().size()) ? model_->items()[i] : QString(); }
void ListBox::setList(int i, const QString& text) {
  if (i >= 0 && i < model_->items().size()) model_->set(i, text);
}

void ListBox::showIndex(int i) {
  settingIndex_ = true;
  if (i < 0) {
    selectionModel()->clearSelection();
    selectionModel()->setCurrentIndex({}, QItemSelectionModel::Clear);
  } else {
    const QModelIndex idx = model_->index(i);
    if (selectionMode() == QAbstractItemView::SingleSelection)
      selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
    else
      selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    scrollTo(idx);
  }
  settingIndex_ = false;
}

void ListBox::setListIndex(int i) {
  if (i < -1 || i >= ListCount()) i = -1;
  listIndex_ = i;
  showIndex(i);
  if (Click) Click();
}

void ListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QListView::currentChanged(current, previous);
  if (settingIndex_) return;
  // Qt makes a row current on its own (focus, model reset); only a real user move changes ListIndex.
  const int row = current.isValid() ? current.row() : -1;
  if (row == listIndex_) return;
  listIndex_ = row;
  if (Click) Click();
}

void ListBox::AddItem(const QString& text, int index) {
  int row;
  if (sorted_) {
    const auto& it = model_->items();
    row = static_cast<int>(std::upper_bound(it.begin(), it.end(), text,
                                            [](const QString& a, const QString& b) { return compare(a, b) < 0; }) -
                           it.begin());
  } else {
    row = (index < 0 || index > ListCount()) ? ListCount() : index;
  }
  model_->insert(row, text);
  if (listIndex_ >= row) {
    ++listIndex_;
    showIndex(listIndex_);
  }
}

void ListBox::RemoveItem(int i) {
  if (i < 0 || i >= ListCount()) return;
  settingIndex_ = true;
  model_->remove(i);
  settingIndex_ = false;
  if (listIndex_ == i)
    listIndex_ = -1;
  else if (listIndex_ > i)
    --listIndex_;
  showIndex(listIndex_);
}

void ListBox::Clear() {
  settingIndex_ = true;
  model_->clear();
  settingIndex_ = false;
  listIndex_ = -1;
  showIndex(-1);
}

void ListBox::setItems(const QStringList& items) {
  settingIndex_ = true;
  if (sorted_) {
    QStringList s = items;
    ListModel::sortieren(s);
    model_->setItems(std::move(s));
  } else {
    model_->setItems(items);
  }
  settingIndex_ = false;
  listIndex_ = -1;
  showIndex(-1);
}

void ListBox::setMitMarken(bool an) {
  settingIndex_ = true;
  model_->setMitMarken(an);
  settingIndex_ = false;
  listIndex_ = -1;
  showIndex(-1);
}
void ListBox::setItemsMitMarken(const QStringList& items, std::vector<char> marken) {
  settingIndex_ = true;
  model_->setItemsMitMarken(items, std::move(marken));
  settingIndex_ = false;
  listIndex_ = -1;
  showIndex(-1);
}

void ListBox::setMultiSelect(int mode) {
  setSelectionMode(mode == 0   ? QAbstractItemView::SingleSelection
                   : mode == 1 ? QAbstractItemView::MultiSelection
                               : QAbstractItemView::ExtendedSelection);
}
bool ListBox::Selected(int i) const {
  if (i < 0 || i >= ListCount()) return false;
  if (model_->mitMarken()) return model_->markiert(i);
  if (selectionMode() == QAbstractItemView::SingleSelection) return i == listIndex_;
  return selectionModel()->isRowSelected(i, {});
}
void ListBox::setSelected(int i, bool on) {
  if (i < 0 || i >= ListCount()) return;
  if (model_->mitMarken()) {
    model_->setMarkiert(i, on);
    return;
  }
  if (selectionMode() == QAbstractItemView::SingleSelection) {
    if (on) setListIndex(i);
    return;
  }
  settingIndex_ = true;
  selectionModel()->select(model_->index(i), on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
  settingIndex_ = false;
}
int ListBox::SelCount() const {
  if (model_->mitMarken()) return model_->markenAnzahl();
  if (selectionMode() == QAbstractItemView::SingleSelection) return listIndex_ >= 0 ? 1 : 0;
  // The ranges of a one-column list do not overlap: their heights add up without a list of every row.
  int n = 0;
  for (const QItemSelectionRange& r : selectionModel()->selection()) n += r.height();
  return n;
}
void ListBox::setAuswahlBereiche(const QList<std::pair<int, int>>& bereiche) {
  if (selectionMode() == QAbstractItemView::SingleSelection) return;
  QItemSelection auswahl;
  const int letzte = ListCount() - 1;
  for (auto [von, bis] : bereiche) {
    von = std::max(von, 0);
    bis = std::min(bis, letzte);
    if (von <= bis) auswahl.append(QItemSelectionRange(model_->index(von), model_->index(bis)));
  }
  settingIndex_ = true;
  selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
  settingIndex_ = false;
}
void ListBox::alleWaehlen(bool an) {
  if (an && ListCount() > 0)
    setAuswahlBereiche({{0, ListCount() - 1}});
  else
    setAuswahlBereiche({});
}
QList<int> ListBox::ausgewaehlteZeilen() const {
  QList<int> zeilen;
  if (selectionMode() == QAbstractItemView::SingleSelection) {
    if (listIndex_ >= 0) zeilen << listIndex_;
    return zeilen;
  }
  for (const QItemSelectionRange& r : selectionModel()->selection())
    for (int i = r.top(); i <= r.bottom(); ++i) zeilen << i;
  std::sort(zeilen.begin(), zeilen.end());
  return zeilen;
}
int ListBox::TopIndex() const {
  const QModelIndex i = indexAt(QPoint(2, 2));
  return i.isValid() ? i.row() : 0;
}
void ListBox::setTopIndex(int i) {
  if (i >= 0 && i < ListCount()) scrollTo(model_->index(i), QAbstractItemView::PositionAtTop);
}
void ListBox::setTabStops(const QList<int>& dialogUnits) {
  tabStops_ = dialogUnits;
  breitesteZeile_ = -1;
  mass_.reset();
  viewport()->update();
}

void ListBox::setColumns(int n) {
  columns_ = std::max(0, n);
  if (columns_ > 0) {
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  } else {
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setGridSize({});
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(horizontalScrollen_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  }
  updateColumns();
}
void ListBox::updateColumns() {
  if (columns_ <= 0) return;
  const int h = fontMetrics().height() + 2;
  setGridSize(QSize(std::max(1, viewport()->width() / columns_), h));
}
void ListBox::resizeEvent(QResizeEvent* e) {
  QListView::resizeEvent(e);
  updateColumns();
}

// The list's own size (resizeEvent tells the size of its visible area): what its owner sets is the height
// it rounds down, once its frame and scroll bars are laid out for it.
bool ListBox::event(QEvent* e) {
  if (e->type() != QEvent::Resize) return QListView::event(e);
  if (!hoeheAnpassen_) hoeheVorgabe_ = height();
  const bool erledigt = QListView::event(e);
  if (isVisible()) ganzeZeilenZeigen();
  return erledigt;
}

void ListBox::showEvent(QShowEvent* e) {
  QListView::showEvent(e);
  ganzeZeilenZeigen();
}

// Lines of another height, or a horizontal scroll bar that comes or goes, change the room for lines; the list
// is rounded anew once Qt's layout of it, which may have called this, is done.
void ListBox::updateGeometries() {
  QListView::updateGeometries();
  // Sideways an arrow moves by a few characters, not by a whole line's width as Qt's list would; a page by the
  // visible width.
  if (columns_ <= 0) {
    const int zeichen = std::max(1, fontMetrics().averageCharWidth());
    horizontalScrollBar()->setSingleStep(std::clamp(viewport()->width() / 4, 1, 3 * zeichen));
  }
  if (hoeheAnpassen_ || hoeheNachher_ || !isVisible() || ganzeZeilenHoehe() == height()) return;
  hoeheNachher_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        hoeheNachher_ = false;
        ganzeZeilenZeigen();
      },
      Qt::QueuedConnection);
}

int ListBox::zeilenHoehe() const {
  if (columns_ > 0) return gridSize().height();
  if (ListCount() > 0) return sizeHintForRow(0);
  // An empty list: the height a line of text will take.
  QStyleOptionViewItem opt;
  initViewItemOption(&opt);
  opt.features |= QStyleOptionViewItem::HasDisplay;
  opt.text = QStringLiteral("X");
  return style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), this).height();
}

int ListBox::ganzeZeilenHoehe() const {
  if (hoeheVorgabe_ < 0) return height();
  const int zeile = zeilenHoehe();
  const int rand = height() - viewport()->height();
  const int platz = hoeheVorgabe_ - rand;
  return zeile > 0 && platz >= zeile ? rand + platz / zeile * zeile : hoeheVorgabe_;
}

void ListBox::ganzeZeilenZeigen() {
  if (hoeheAnpassen_) return;
  hoeheAnpassen_ = true;
  // A new height may bring or take a scroll bar, which changes the room for lines once more.
  for (int runde = 0; runde < 3; ++runde) {
    const int hoehe = ganzeZeilenHoehe();
    if (hoehe == height()) break;
    resize(width(), hoehe);
  }
  hoeheAnpassen_ = false;
}

void ListBox::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange) {
    mass_.reset();
    breitesteZeile_ = -1;
  }
  QListView::changeEvent(e);
}

void ListBox::paintEvent(QPaintEvent* e) {
  QListView::paintEvent(e);
  if (!hasFocus()) return;
  // The runtime's focus mark: a dotted frame around the current line, or where the first line goes when
  // none is current, in the colour of the line's text, so that a keyboard user sees where the focus is (the
  // desktop style's own mark can barely be seen on a list).
  const QModelIndex aktuell = currentIndex();
  const int hoehe = ListCount() > 0 ? sizeHintForRow(0) : fontMetrics().height() + 2;
  const QRect zeile = aktuell.isValid() ? visualRect(aktuell) : QRect(0, 0, viewport()->width(), hoehe);
  const bool gewaehlt = aktuell.isValid() && selectionModel()->isSelected(aktuell);
  QPainter p(viewport());
  QPen stift(palette().color(QPalette::Active, gewaehlt ? QPalette::HighlightedText : QPalette::Text), 0);
  stift.setDashPattern({1, 1});
  p.setPen(stift);
  p.setBrush(Qt::NoBrush);
  p.drawRect(zeile.adjusted(0, 0, -1, -1));
}

void ListBox::keyPressEvent(QKeyEvent* e) {
  if (tastenVorlauf(*this, e)) return;
  QListView::keyPressEvent(e);
}
void ListBox::keyReleaseEvent(QKeyEvent* e) {
  int code = KeyCode(e);
  if (KeyUp && code && !e->isAutoRepeat()) KeyUp(code, ShiftState(e->modifiers()));
  QListView::keyReleaseEvent(e);
}
void ListBox::mouseDoubleClickEvent(QMouseEvent* e) {
  QListView::mouseDoubleClickEvent(e);
  if (DblClick && indexAt(e->position().toPoint()).isValid()) DblClick();
}
void ListBox::mousePressEvent(QMouseEvent* e) {
  QListView::mousePressEvent(e);
  // Qt may have made the clicked row current already (on focus), so no currentChanged comes: a click
  // on it still chooses it.
  const QModelIndex idx = indexAt(e->position().toPoint());
  if (e->button() == Qt::LeftButton && idx.isValid() && idx.row() != listIndex_ && idx == currentIndex()) {
    listIndex_ = idx.row();
    if (selectionMode() == QAbstractItemView::SingleSelection) showIndex(listIndex_);
    if (Click) Click();
  }
  if (MouseDown) {
    const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
    MouseDown(button, ShiftState(e->modifiers()), Twips::ausPixel(static_cast<int>(e->position().x())),
              Twips::ausPixel(static_cast<int>(e->position().y())));
  }
}
void ListBox::focusInEvent(QFocusEvent* e) {
  settingIndex_ = true;
  QListView::focusInEvent(e);
  settingIndex_ = false;
  if (steuerelemente::fokusKommt(e, fokusDrin_) && GotFocus) GotFocus();
}
void ListBox::focusOutEvent(QFocusEvent* e) {
  QListView::focusOutEvent(e);
  if (steuerelemente::fokusGeht(e, fokusDrin_) && LostFocus) LostFocus();
}

}  // namespace vb
