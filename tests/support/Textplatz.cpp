#include "support/Textplatz.h"

#include "platform/kit/Controls.h"
#include "platform/kit/Form.h"
#include "support/GanzeZeilen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolBar>
#include <algorithm>
#include <cmath>

namespace textplatz {

namespace {

QString name(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A button's text as it is drawn: "&" marks the access key and is not shown, "&&" shows one "&".
QString ohneZugriffstaste(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(u'\x01', u'&');
  return text;
}

QString bericht(const QWidget* w, const QString& text, const QString& was) {
  return QStringLiteral("%1 »%2« at %3 dpi: %4").arg(name(w), text.left(60), QString::number(dpi()), was);
}

QString masse(double noetig, int platz) {
  return QStringLiteral("%1 px needed, %2 px there").arg(noetig, 0, 'f', 1).arg(platz);
}

QString rechteck(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A label's text as it is drawn: a label that names the box its access key goes to does not show the "&".
QString labelText(const QLabel* l) { return l->buddy() ? ohneZugriffstaste(l->text()) : l->text(); }

// The text of a label as wide and as high as it is drawn.
QSizeF labelMasse(const QLabel* l) {
  const QString text = labelText(l);
  if (!l->wordWrap()) return {breite(l->font(), text), hoehe(l->font(), text)};
  const QFontMetricsF fm(l->font());
  const QRectF r = fm.boundingRect(QRectF(0, 0, l->contentsRect().width(), 1e6),
                                   static_cast<int>(Qt::TextWordWrap | l->alignment()), text);
  return r.size();
}

// The part of a control that the eye sees: a text box without a frame shows only its text, which begins
// after its margins.
QRect sichtbarerInhalt(const QWidget* w) {
  const auto* box = qobject_cast<const vb::TextBox*>(w);
  const auto* zeile = box ? qobject_cast<const QLineEdit*>(box->editor()) : nullptr;
  if (!zeile || zeile->hasFrame()) return w->geometry();
  return w->geometry().adjusted(zeile->textMargins().left() + 2, 0, 0, 0);
}

// Where a control's text is drawn (`text`, in its parent's coordinates) stays clear of every other control
// beside it; a control that follows the text on its right keeps a gap from it that the eye sees, as wide
// on a finer screen. (A control on its left may end in room of its own, as a box without a frame does.)
void nachbarnPruefen(const QWidget* w, const QString& beschriftung, const QRect& text, QStringList& f) {
  const QWidget* eltern = w->parentWidget();
  if (!eltern || qobject_cast<const QStatusBar*>(eltern)) return;
  const int abstand = static_cast<int>(std::lround(2.0 * dpi() / 96));
  for (const QWidget* nachbar : eltern->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (nachbar == w || !nachbar->isVisibleTo(eltern) || nachbar->isWindow()) continue;
    // A label without text or picture is a coloured area that texts are meant to stand on.
    const auto* flaeche = qobject_cast<const QLabel*>(nachbar);
    if (flaeche && flaeche->text().isEmpty() && flaeche->pixmap().isNull()) continue;
    if (nachbar->geometry().intersects(text))
      f << bericht(w, beschriftung,
                   QStringLiteral("runs into %1 (text %2, %1 %3)")
                       .arg(name(nachbar), rechteck(text), rechteck(nachbar->geometry())));
    else if (nachbar->x() > text.x() && sichtbarerInhalt(nachbar).intersects(text.adjusted(0, 0, abstand, 0)))
      f << bericht(w, beschriftung,
                   QStringLiteral("touches %1, less than %2 px between (text %3, %1 %4)")
                       .arg(name(nachbar), QString::number(abstand), rechteck(text), rechteck(nachbar->geometry())));
  }
}

void labelPruefen(const QLabel* l, QStringList& f) {
  if (l->text().isEmpty() || !l->pixmap().isNull()) return;
  const QRect platz = l->contentsRect();
  const QSizeF noetig = labelMasse(l);
  if (noetig.width() > platz.width())
    f << bericht(l, l->text(), QStringLiteral("too narrow, ") + masse(noetig.width(), platz.width()));
  if (noetig.height() > platz.height() + 0.5)
    f << bericht(l, l->text(), QStringLiteral("too low, ") + masse(noetig.height(), platz.height()));
  // Where the text is drawn stays clear of every other control beside the label.
  const QSize ganz(static_cast<int>(std::ceil(std::min<double>(noetig.width(), platz.width()))),
                   static_cast<int>(std::ceil(std::min<double>(noetig.height(), platz.height()))));
  const QRect text = QStyle::alignedRect(Qt::LeftToRight, l->alignment(), ganz, platz).translated(l->pos());
  nachbarnPruefen(l, l->text(), text, f);
}

void knopfPruefen(const QAbstractButton* b, QStringList& f) {
  const QString text = ohneZugriffstaste(b->text());
  if (text.isEmpty()) return;
  const QStyle* stil = b->style();
  double rand = 0;
  int innen = b->height();
  if (qobject_cast<const QCheckBox*>(b)) {
    rand = stil->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
           stil->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
  } else if (qobject_cast<const QRadioButton*>(b)) {
    rand = stil->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
           stil->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
  } else {
    const int rahmen = stil->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    rand = 2 * rahmen;
    if (!b->icon().isNull()) rand += b->iconSize().width() + 4;
    innen -= 2 * rahmen;
  }
  const double breit = breite(b->font(), text) + rand;
  const double hoch = hoehe(b->font(), text);
  if (breit > b->width()) f << bericht(b, text, QStringLiteral("too narrow, ") + masse(breit, b->width()));
  if (hoch > innen + 0.5) f << bericht(b, text, QStringLiteral("too low, ") + masse(hoch, innen));
  if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
    const int x = static_cast<int>(rand);
    const QRect gezeichnet(b->x() + x, b->y(), std::min(static_cast<int>(std::ceil(breit - rand)), b->width() - x),
                           b->height());
    nachbarnPruefen(b, text, gezeichnet, f);
  }
}

void rahmenPruefen(const QGroupBox* g, QStringList& f) {
  if (g->title().isEmpty()) return;
  const double breit = breite(g->font(), g->title()) + 2.0 * g->fontMetrics().averageCharWidth();
  if (breit > g->width()) f << bericht(g, g->title(), QStringLiteral("caption ") + masse(breit, g->width()));
}

void platzhalterPruefen(const QLineEdit* e, QStringList& f) {
  if (e->placeholderText().isEmpty() || !e->text().isEmpty()) return;
  const int rand = e->hasFrame() ? 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4 : 0;
  const double breit = breite(e->font(), e->placeholderText());
  if (breit > e->contentsRect().width() - rand)
    f << bericht(e, e->placeholderText(), masse(breit, e->contentsRect().width() - rand));
}

// Every line of a list shows whole, or the list is one that scrolls sideways by design and does so to the
// end of its longest line; and no line is cut at the list's foot.
void listePruefen(const vb::ListBox* l, const Ausnahmen& a, QStringList& f) {
  if (l->ListCount() == 0) return;
  if (const int halb = halbeZeile(*l); halb >= 0)
    f << bericht(l, l->List(halb),
                 QStringLiteral("line cut at the list's foot, ") +
                     masse(l->visualRect(l->model()->index(halb, 0)).bottom() + 1, l->viewport()->height()));
  double breitest = 0;
  QString zeile;
  // A line without columns is as wide as its text and the item's margins.
  const int marge = 2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
  for (int i = 0; i < l->ListCount(); ++i) {
    const QString text = l->List(i);
    if (text.contains(u'\t')) continue;
    const double b = breite(l->font(), text) + marge;
    if (b > breitest) {
      breitest = b;
      zeile = text;
    }
  }
  // Lines in columns as the list lays them out, each shaped as it is drawn (not the list's own quick measure
  // of its widest line, which sizes its scroll bar).
  for (int i = 0; i < l->ListCount(); ++i) {
    if (!l->List(i).contains(u'\t') || l->zeilenBreite(i) <= breitest) continue;
    breitest = l->zeilenBreite(i);
    zeile = l->List(i).section(u'\t', 0, 1) + QStringLiteral("… (columns)");
  }
  const int sichtbar = l->viewport()->width();
  if (!a.scrollenSeitwaerts.contains(l->objectName())) {
    if (breitest > sichtbar) f << bericht(l, zeile, QStringLiteral("line cut, ") + masse(breitest, sichtbar));
    return;
  }
  const QScrollBar* leiste = l->horizontalScrollBar();
  const int erreichbar = sichtbar + (l->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : leiste->maximum());
  if (breitest > erreichbar)
    f << bericht(l, zeile, QStringLiteral("line cut, no scrolling to its end, ") + masse(breitest, erreichbar));
  if (leiste->maximum() <= 0) return;
  // The scrolling itself: a few characters an arrow click, and no further than the widest line ends (its
  // item's margin and a character's room to spare), so that its last characters are in view at the end.
  const int zeichen = l->fontMetrics().averageCharWidth();
  if (leiste->singleStep() > std::min(4 * zeichen, sichtbar / 4))
    f << bericht(l, zeile,
                 QStringLiteral("an arrow click scrolls %1 px, more than a few characters").arg(leiste->singleStep()));
  // A line without columns as the style lays it out, a check box before it where the list has them.
  double weitest = 0;
  for (int i = 0; i < l->ListCount(); ++i) {
    if (l->List(i).contains(u'\t')) {
      weitest = std::max<double>(weitest, l->zeilenBreite(i));
      continue;
    }
    QStyleOptionViewItem opt;
    opt.initFrom(l);
    opt.font = l->font();
    opt.fontMetrics = l->fontMetrics();
    opt.text = l->List(i);
    opt.features = QStyleOptionViewItem::HasDisplay;
    if (l->model()->index(i, 0).data(Qt::CheckStateRole).isValid())
      opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    weitest = std::max<double>(weitest, l->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, {}, l).width());
  }
  if (erreichbar > weitest + zeichen)
    f << bericht(l, zeile, QStringLiteral("scrolls past the widest line's end, ") + masse(weitest, erreichbar));
}

// A text box of facts shows every line without scrolling.
void textPruefen(const vb::TextBox* t, QStringList& f) {
  if (t->Text().isEmpty()) return;
  const auto* e = qobject_cast<const QPlainTextEdit*>(t->editor());
  if (!e) return;
  int zeilen = 0;
  for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next())
    zeilen += b.layout() ? std::max(1, b.layout()->lineCount()) : 1;
  const QFontMetricsF fm(e->font());
  const double hoch = zeilen * fm.lineSpacing() + 2 * e->document()->documentMargin();
  const int platz = e->viewport()->height();
  if (hoch > platz || e->horizontalScrollBar()->maximum() > 0)
    f << bericht(t, t->Text().section(u'\n', -1), QStringLiteral("needs scrolling, ") + masse(hoch, platz));
}

// Whether a control draws a frame of its own around itself.
bool hatRahmen(const QWidget* w) {
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->hasFrame() && !qobject_cast<QComboBox*>(w->parent());
  if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QPushButton*>(w) || qobject_cast<const QGroupBox*>(w) ||
      qobject_cast<const QProgressBar*>(w) || qobject_cast<const QTabWidget*>(w))
    return true;
  const auto* rahmen = qobject_cast<const QFrame*>(w);
  return rahmen && rahmen->frameShape() != QFrame::NoFrame && rahmen->frameWidth() > 0;
}

// The area inside a frame's border and below its caption, where the controls it holds belong.
QRect innenVon(const QGroupBox* g) {
  if (const auto* f = qobject_cast<const vb::Frame*>(g))
    return {2, f->RandOben() + 2, g->width() - 4, g->height() - f->RandOben() - 4};
  return g->contentsRect();
}

// A control lies inside the window and inside what holds it; a control with a frame of its own lies inside
// the border of the frame (group box) that holds it, below its caption, and keeps off the window's edges,
// where its frame would merge with the window's border.
void lagePruefen(const QWidget* w, const QWidget* fenster, QStringList& f) {
  const QWidget* eltern = w->parentWidget();
  if (!eltern) return;
  const QRect imFenster(w->mapTo(fenster, QPoint(0, 0)), w->size());
  const auto melden = [&](const QString& was, const QRect& r, const QRect& in) {
    f << QStringLiteral("%1 %2 at %3 dpi: %4 in %5")
             .arg(name(w), was, QString::number(dpi()), rechteck(r), rechteck(in));
  };
  if (!fenster->rect().contains(imFenster))
    melden(QStringLiteral("lies outside the window"), imFenster, fenster->rect());
  if (!eltern->rect().contains(w->geometry()))
    melden(QStringLiteral("lies outside ") + name(eltern), w->geometry(), eltern->rect());
  const auto* g = qobject_cast<const QGroupBox*>(eltern);
  if (g && hatRahmen(w) && !innenVon(g).contains(w->geometry()))
    melden(QStringLiteral("lies on the border or caption of ") + name(eltern), w->geometry(), innenVon(g));
  if (hatRahmen(w) && fenster->rect().contains(imFenster) &&
      (imFenster.left() == 0 || imFenster.right() == fenster->width() - 1 ||
       imFenster.bottom() == fenster->height() - 1))
    melden(QStringLiteral("has its frame on the window's edge"), imFenster, fenster->rect());
}

// The parts that Qt's own widgets lay out themselves (the viewport of a list, the arrows of a scroll bar,
// the edit part of a combo box) stay out: a control is checked as a whole.
bool teilEinesSteuerelements(const QWidget* w) {
  for (const QWidget* e = w->parentWidget(); e && !e->isWindow(); e = e->parentWidget()) {
    if (qobject_cast<const QAbstractScrollArea*>(e) || qobject_cast<const QComboBox*>(e) ||
        qobject_cast<const QAbstractSpinBox*>(e) || qobject_cast<const QTabBar*>(e) ||
        qobject_cast<const QMenuBar*>(e) || qobject_cast<const QToolBar*>(e) || qobject_cast<const vb::TextBox*>(e))
      return true;
  }
  return false;
}

void seitePruefen(QWidget* fenster, const Ausnahmen& a, QStringList& f) {
  for (QWidget* w : fenster->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(fenster) || w->isWindow() || teilEinesSteuerelements(w)) continue;
    lagePruefen(w, fenster, f);
    if (auto* l = qobject_cast<QLabel*>(w)) labelPruefen(l, f);
    if (qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
      knopfPruefen(static_cast<QAbstractButton*>(w), f);
    if (auto* g = qobject_cast<QGroupBox*>(w)) rahmenPruefen(g, f);
    if (auto* e = qobject_cast<QLineEdit*>(w)) platzhalterPruefen(e, f);
    if (auto* l = qobject_cast<vb::ListBox*>(w)) listePruefen(l, a, f);
    auto* t = qobject_cast<vb::TextBox*>(w);
    if (t && a.ganzZuSehen.contains(t->objectName())) textPruefen(t, f);
  }
}

}  // namespace

double breite(const QFont& font, const QString& text) {
  const QFontMetricsF fm(font);
  double b = 0;
  for (const QString& zeile : text.split(u'\n')) b = std::max(b, fm.horizontalAdvance(zeile));
  return b;
}

double hoehe(const QFont& font, const QString& text) {
  const QFontMetricsF fm(font);
  return fm.height() + static_cast<double>(text.count(u'\n')) * fm.lineSpacing();
}

double titelBreite(const QString& caption) {
  if (caption.isEmpty()) return 0;
  return breite(QFontDatabase::systemFont(QFontDatabase::TitleFont), caption) + vb::kTitelZugabe * dpi() / 96.0;
}

int dpi() { return static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInch())); }

bool ganzePixel(const QWidget* fenster) {
  const double faktor = fenster->devicePixelRatioF();
  return faktor == std::floor(faktor);
}

QStringList fehler(QWidget* fenster, const Ausnahmen& ausnahmen) {
  QStringList f;
  QCoreApplication::processEvents();
  if (!ganzePixel(fenster))
    f << QStringLiteral("the window is drawn at a scale of %1: controls on half pixels cover the lines of frames")
             .arg(fenster->devicePixelRatioF());
  // A window with a title bar shows its whole caption there.
  const bool titelleiste = !(fenster->windowFlags() & Qt::FramelessWindowHint) &&
                           (fenster->windowType() == Qt::Window || fenster->windowType() == Qt::Dialog);
  const double titel = titelBreite(fenster->windowTitle());
  if (titelleiste && titel > fenster->width())
    f << bericht(fenster, fenster->windowTitle(),
                 QStringLiteral("caption cut in the title bar, ") + masse(titel, fenster->width()));
  seitePruefen(fenster, ausnahmen, f);
  for (QTabWidget* reiter : fenster->findChildren<QTabWidget*>()) {
    const int vorher = reiter->currentIndex();
    for (int i = 0; i < reiter->count(); ++i) {
      if (i == vorher) continue;
      reiter->setCurrentIndex(i);
      QCoreApplication::processEvents();
      seitePruefen(fenster, ausnahmen, f);
    }
    reiter->setCurrentIndex(vorher);
    QCoreApplication::processEvents();
  }
  f.removeDuplicates();
  return f;
}

}  // namespace textplatz
