#include "platform/kit/Controls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace vb {

namespace {
QString alsZeilen(QString t) {
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  return t;
}
// A tooltip takes what looks like markup for rich text: a caption that names a colleague's "<b>Chef.dat" shows
// the name as it stands, its lines kept and none broken, as a plain tooltip shows them.
QString alsTipp(const QString& zeilen) {
  if (!Qt::mightBeRichText(zeilen)) return zeilen;
  return QStringLiteral("<p style=\"white-space:pre\">") + zeilen.toHtmlEscaped() + QStringLiteral("</p>");
}
}  // namespace

void Label::setCaption(const QString& c) {
  caption_ = c;
  setText(alsZeilen(c));
  if (gekuerzt_) setToolTip({});
  gekuerzt_ = false;
}

bool Label::passt(const QString& angezeigt) const {
  const QRect platz = contentsRect();
  const int umbruch = wordWrap() ? int(Qt::TextWordWrap) : 0;
  // Measured in a room of the label's width and ample height (the limits of int would overflow).
  const QRect noetig =
      fontMetrics().boundingRect(QRect(0, 0, platz.width(), 1 << 20), int(alignment()) | umbruch, angezeigt);
  return noetig.width() <= platz.width() && noetig.height() <= platz.height();
}

void Label::setCaptionGekuerzt(const QString& c, const QString& kuerzbar) {
  setCaption(c);
  const qsizetype wo = kuerzbar.isEmpty() ? -1 : c.indexOf(kuerzbar);
  if (wo < 0 || passt(text())) return;
  const QString vorne = alsZeilen(c.left(wo)), hinten = alsZeilen(c.mid(wo + kuerzbar.size()));
  // The widest shortening that fits, found by halving; "…" alone when nothing more does.
  int kleinste = 0, groesste = fontMetrics().horizontalAdvance(kuerzbar);
  QString beste = vorne + QStringLiteral("…") + hinten;
  while (kleinste < groesste) {
    const int breite = (kleinste + groesste + 1) / 2;
    const QString versuch = vorne + fontMetrics().elidedText(kuerzbar, Qt::ElideMiddle, breite) + hinten;
    if (passt(versuch)) {
      kleinste = breite;
      beste = versuch;
    } else {
      groesste = breite - 1;
    }
  }
  setText(beste);
  setToolTip(alsTipp(alsZeilen(c)));
  gekuerzt_ = true;
}

void Label::zeileWie(const TextBox& box) {
  const auto* zeile = qobject_cast<const QLineEdit*>(box.editor());
  if (!zeile || !parentWidget()) return;
  // Where the line edit draws its line: centred in its room inside frame and margins, an odd pixel left
  // over going below; its baseline lies the font's ascent below that line's top. The line edit fills
  // the box, which is placed already when the box's own layout has not yet sized it.
  const QFontMetrics schrift(zeile->font());
  const int rahmen = zeile->hasFrame() ? zeile->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, zeile) : 0;
  const QMargins raender = zeile->textMargins();
  const int innen = box.height() - 2 * rahmen - raender.top() - raender.bottom();
  const int grundlinie = rahmen + raender.top() + (innen - schrift.height() + 1) / 2 + schrift.ascent();
  const int y = parentWidget()->mapFromGlobal(box.mapToGlobal(QPoint(0, grundlinie))).y();
  setAlignment((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
  setGeometry(x(), y - fontMetrics().ascent(), width(), fontMetrics().height());
}

int Frame::RandOben() const { return fontMetrics().height() / 2; }

void Frame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // An etched border (a dark line and a light one beside it), drawn here: the styles' group box frame
  // keeps the whole caption height above its line.
  const QRectF rand(0.5, RandOben() + 0.5, width() - 2.0, height() - RandOben() - 2.0);
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(rand);
  p.setPen(palette().color(QPalette::Light));
  p.drawRect(rand.translated(1, 1));
  if (title().isEmpty()) return;
  const int abstand = fontMetrics().averageCharWidth();
  const QRect text(abstand, 0, fontMetrics().horizontalAdvance(QString(title()).remove(u'&')) + abstand,
                   fontMetrics().height());
  p.fillRect(text, palette().window());
  style()->drawItemText(&p, text, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), title(),
                        QPalette::WindowText);
}

void Label::mousePressEvent(QMouseEvent* e) {
  QLabel::mousePressEvent(e);
  if (Click && e->button() == Qt::LeftButton) Click();
}
void Label::mouseDoubleClickEvent(QMouseEvent* e) {
  QLabel::mouseDoubleClickEvent(e);
  if (DblClick) DblClick();
}

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] {
    if (Click) Click();
  });
}

void CommandButton::keyPressEvent(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (enter && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    // A held key presses the button once.
    if (!e->isAutoRepeat()) click();
    e->accept();
    return;
  }
  QPushButton::keyPressEvent(e);
}

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
  connect(this, &QCheckBox::toggled, this, [this] {
    if (Click) Click();
  });
}

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {
  connect(this, &QRadioButton::toggled, this, [this](bool on) {
    if (on && Click) Click();
  });
}

}  // namespace vb
