// A box of several lines keeps its caret in view: typing past its right edge or below its last line,
// the cursor keys and a caret set by code scroll the text sideways and down.
#include "platform/kit/Controls.h"
#include "support/Tasten.h"
#include "support/kern/TestUmgebung.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

namespace {

const QString kLangeZeile = QStringLiteral("Eins zwei drei vier fuenf sechs sieben acht neun zehn elf zwoelf dreizehn");

class TextBoxSichtTest : public KartulonTest {
 protected:
  void SetUp() override {
    KartulonTest::SetUp();
    fenster_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(fenster_.get());
    for (auto [modus, gesperrt] : {std::pair{3, false}, std::pair{2, false}, std::pair{3, true}}) {
      auto* box = new vb::TextBox(fenster_.get(), true);
      box->setScrollBars(modus);
      box->setLocked(gesperrt);
      box->setMaxLength(2000);
      box->setFixedSize(160, 70);
      layout->addWidget(box);
      boxen_.push_back(box);
    }
    ASSERT_TRUE(aktivZeigen(fenster_.get()));
  }
  void TearDown() override {
    fenster_.reset();
    KartulonTest::TearDown();
  }
  // The caret's rectangle lies wholly in the part of the text the box shows.
  static ::testing::AssertionResult caretSichtbar(const vb::TextBox& box) {
    auto* p = qobject_cast<QPlainTextEdit*>(box.editor());
    const QRect caret = p->cursorRect();
    const QRect sicht = p->viewport()->rect();
    if (sicht.contains(caret)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "caret at " << caret.x() << "," << caret.y() << " " << caret.width() << "x"
                                         << caret.height() << " outside the view " << sicht.width() << "x"
                                         << sicht.height() << " (position " << box.SelStart() << ")";
  }

  std::unique_ptr<QWidget> fenster_;
  // Both scroll bars; only the vertical one (lines wrapped); both scroll bars, locked.
  std::vector<vb::TextBox*> boxen_;
};

// A locked box takes no text but moves its caret by the keys as well.
TEST_F(TextBoxSichtTest, TheCaretStaysInViewAsTheUserTypesAndMoves) {
  QStringList zeilen;
  for (int i = 1; i <= 12; ++i) zeilen << QStringLiteral("Zeile %1 ").arg(i) + kLangeZeile;
  const QString langerText = zeilen.join(QStringLiteral("\r\n"));
  enum Ziel { Ende, Anfang, Weiter };  // where the caret is then: the text's end, its start, past the start
  struct Fall {
    const char* was;
    std::function<void(vb::TextBox&)> tun;
    Ziel ziel;
  };
  auto tippen = [](const QString& t) { QTest::keyClicks(QApplication::focusWidget(), t); };
  const Fall faelle[] = {
      {"a line typed past the right edge", [&](vb::TextBox&) { tippen(kLangeZeile); }, Ende},
      {"Ctrl+End after a line typed past the right edge",
       [&](vb::TextBox&) {
         tippen(kLangeZeile);
         taste(Qt::Key_End, Qt::ControlModifier);
       },
       Ende},
      {"Enter typed past the last line",
       [&](vb::TextBox&) {
         for (int i = 0; i < 10; ++i) {
           tippen(QStringLiteral("Zeile %1").arg(i));
           taste(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
         }
       },
       Ende},
      {"Ctrl+End on a long text",
       [&](vb::TextBox& b) {
         b.setText(langerText);
         taste(Qt::Key_End, Qt::ControlModifier);
       },
       Ende},
      {"Ctrl+Home after Ctrl+End",
       [&](vb::TextBox& b) {
         b.setText(langerText);
         taste(Qt::Key_End, Qt::ControlModifier);
         taste(Qt::Key_Home, Qt::ControlModifier);
       },
       Anfang},
      {"End and Down on a long text",
       [&](vb::TextBox& b) {
         b.setText(langerText);
         taste(Qt::Key_End);
         for (int i = 0; i < 8; ++i) taste(Qt::Key_Down);
       },
       Weiter},
      {"a new text after the view was scrolled",
       [&](vb::TextBox& b) {
         tippen(kLangeZeile);
         for (int i = 0; i < 6; ++i) taste(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
         b.setText(QStringLiteral("Neu"));
       },
       Anfang},
      {"the caret set by code to the end",
       [&](vb::TextBox& b) {
         b.setText(langerText);
         b.setSelStart(static_cast<int>(langerText.size()));
       },
       Ende},
      {"the caret set by code back to the start",
       [&](vb::TextBox& b) {
         b.setText(langerText);
         b.setSelStart(static_cast<int>(langerText.size()));
         b.setSelStart(0);
       },
       Anfang},
  };
  for (size_t i = 0; i < boxen_.size(); ++i) {
    vb::TextBox& box = *boxen_[i];
    for (const Fall& f : faelle) {
      SCOPED_TRACE(f.was);
      box.setText({});
      box.SetFocus();
      f.tun(box);
      QCoreApplication::processEvents();
      const int ende = static_cast<int>(box.Text().size());
      if (f.ziel == Weiter) {
        EXPECT_GT(box.SelStart(), 0) << "box " << i;
      } else {
        EXPECT_EQ(box.SelStart(), f.ziel == Ende ? ende : 0) << "box " << i;
      }
      EXPECT_TRUE(caretSichtbar(box)) << "box " << i;
    }
  }
}

}  // namespace
