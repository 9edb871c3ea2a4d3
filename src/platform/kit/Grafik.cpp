/*
 * Converts colours between QColor and a number with red in its low byte, and keeps a form's
 * drawing in an off-screen image that never shrinks and is painted onto the form through an event
 * filter. Positions come in twips and become pixels at Twips::dpi. In recording mode each text and
 * line is also stored as an operation, and text is measured by a fixed width instead of the font.
 * Image is a label with click callbacks that loads pictures from files or the picture folder.
 */
#include "platform/kit/Grafik.h"

#include "platform/datei/Ordnertor.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Twips.h"

#include <QMouseEvent>

#include <QEvent>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace vb {

// For example 0x0000FF gives pure red, and bits above the third byte are ignored.
QColor Farbe(long bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
long FarbNummer(const QColor& c) { return c.red() | (c.green() << 8) | (static_cast<long>(c.blue()) << 16); }

long QBColor(int index) {
  static const long palette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                   0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  // Index & 15 wraps any index into the table, so 17 gives entry 1.
  return palette[index & 15];
}

namespace {
bool& aufnahmeModus() {
  static bool an = false;
  return an;
}
// The recorded text width per character and point: 5 characters at 10 points with width 12 measure
// 600 twips.
double& aufnahmeZeichenbreite() {
  static double b = 12;
  return b;
}
// At 96 dpi, 1440 twips are 96 pixels.
double pixel(double twips) { return twips * Twips::dpi() / 1440.0; }
double twips(double px) { return px * 1440.0 / Twips::dpi(); }
}  // namespace

void Zeichenflaeche::setAufnahme(bool an, double zeichenbreite) {
  aufnahmeModus() = an;
  aufnahmeZeichenbreite() = zeichenbreite;
}
bool Zeichenflaeche::aufnahme() { return aufnahmeModus(); }

Zeichenflaeche::Zeichenflaeche(QWidget* form, const QFont& schrift) : QObject(form), form_(form), schrift_(schrift) {
  bildAnpassen();
  form->installEventFilter(this);
}

void Zeichenflaeche::bildAnpassen() {
  const QSize soll = form_->size().expandedTo(QSize(1, 1));
  // The image only grows, so a form shrunk and widened again keeps its drawing. The 1 by 1 floor
  // keeps a zero-size form from giving a null image.
  if (!bild_.isNull() && bild_.width() >= soll.width() && bild_.height() >= soll.height()) return;
  QImage neu(soll.expandedTo(bild_.size()), QImage::Format_ARGB32_Premultiplied);
  // At 96 dpi this is about 3780, so font metrics on the image agree with the twips conversion.
  const int dpm = static_cast<int>(std::lround(Twips::dpi() / 0.0254));
  neu.setDotsPerMeterX(dpm);
  neu.setDotsPerMeterY(dpm);
  // The new area takes the window colour, and the old drawing is copied into the top-left corner.
  neu.fill(form_->palette().color(QPalette::Window));
  if (!bild_.isNull()) {
    QPainter p(&neu);
    p.drawImage(0, 0, bild_);
  }
  bild_ = neu;
}

void Zeichenflaeche::setFontSize(double punkte) {
  if (punkte > 0) schrift_.setPointSizeF(punkte);
}

double Zeichenflaeche::TextWidth(const QString& text) const {
  if (aufnahme()) return text.size() * FontSize() * aufnahmeZeichenbreite();
  return twips(QFontMetricsF(schrift_, &bild_).horizontalAdvance(text));
}

double Zeichenflaeche::TextHeight(const QString& /*text*/) const {
  if (aufnahme()) return FontSize() * 24;
  return twips(QFontMetricsF(schrift_, &bild_).height());
}

void Zeichenflaeche::Print(const QString& text) {
  bildAnpassen();
  // Recording stores the operation and still draws it.
  if (aufnahme()) ops_.append({Op::Text, x_, y_, 0, 0, text, schrift_.family(), FontSize(), schrift_.bold(), farbe_});
  {
    QPainter p(&bild_);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(schrift_);
    p.setPen(Farbe(farbe_));
    // The position is the top of the line, so the baseline lies one ascent below it.
    p.drawText(QPointF(pixel(x_), pixel(y_) + QFontMetricsF(schrift_, &bild_).ascent()), text);
  }
  const double hoehe = TextHeight(text);
  // The next Print starts at the left edge, one text height lower.
  x_ = 0;
  y_ += hoehe;
  form_->update();
}

void Zeichenflaeche::Line(double x1, double y1, double x2, double y2, long bgr) {
  bildAnpassen();
  if (aufnahme()) ops_.append({Op::Linie, x1, y1, x2, y2, QString(), QString(), 0, false, bgr});
  {
    QPainter p(&bild_);
    p.setPen(QPen(Farbe(bgr), 1));
    p.drawLine(QPointF(std::floor(pixel(x1)), std::floor(pixel(y1))),
               QPointF(std::floor(pixel(x2)), std::floor(pixel(y2))));
  }
  // The current position moves to the line's end.
  x_ = x2;
  y_ = y2;
  form_->update();
}

bool Zeichenflaeche::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == form_ && ev->type() == QEvent::Resize) bildAnpassen();
  if (obj == form_ && ev->type() == QEvent::Paint) {
    QPainter p(form_);
    p.drawImage(0, 0, bild_);
  }
  // The form still receives every event after this.
  return false;
}

Image::Image(QWidget* parent) : QLabel(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Image::mousePressEvent(QMouseEvent* e) {
  QLabel::mousePressEvent(e);
  if (e->button() == Qt::LeftButton && Click) Click();
}

void Image::mouseDoubleClickEvent(QMouseEvent* e) {
  QLabel::mouseDoubleClickEvent(e);
  if (e->button() == Qt::LeftButton && DblClick) DblClick();
}

void Image::setPicture(const QPixmap& bild) {
  bild_ = bild;
  setPixmap(bild);
  if (!bild.isNull()) resize(bild.size());
}

int Image::LoadPicture(const QString& datei) {
  // The picture is cleared first, so a failed load leaves the control empty.
  setPicture(QPixmap());
  // A picture in a shared program folder: a colleague's link there is no picture (see Ordnertor).
  QFile f;
  if (datei.isEmpty() || !Ordnertor::lesenOeffnen(f, datei)) return 53;
  QImage bild;
  if (!bild.load(&f, nullptr)) return 481;
  setPicture(QPixmap::fromImage(bild));
  return 0;
}

namespace {
QString& bilderOrdner() {
  static QString o;
  return o;
}
}  // namespace

void setBilderOrdner(const QString& ordner) { bilderOrdner() = ordner; }

QPixmap BildLaden(const QString& name) {
  // Without a folder set, pictures come from the resources under :/bilder/.
  if (bilderOrdner().isEmpty()) return QPixmap(QStringLiteral(":/bilder/") + name);
  return QPixmap(Paths::aufloesen(bilderOrdner() + u'/' + name));
}

void FensterOhneRahmen(QWidget* fenster, int breite, int hoehe) {
  fenster->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  fenster->setFixedSize(Twips::zuPixel(breite), Twips::zuPixel(hoehe));
}

}  // namespace vb
