/*
 * Tests the Auswahl dialog through its shared instance. The fixture fills the list, then shows the
 * dialog modally through an interceptor that drives the window as a user would. Results are read
 * only after Show returns. The tests cover the design and sorting, single and multiple selection,
 * each way to confirm or cancel, and the dialog's placement and layout on resize.
 */
#include "common/formen/Auswahl.h"
#include "mainwindow/Main.h"
#include "platform/kit/Twips.h"
#include "support/GanzeZeilen.h"
#include "support/kern/TestUmgebung.h"

#include <QApplication>
#include <QTest>

class AuswahlTest : public KartulonTest {
 protected:
  Auswahl& a() { return Auswahl::get(); }
  // Clearing first means each test sees only its own entries. The list sorts what it is given, as
  // DesignAndSortedEntries checks.
  void fuellen(const QStringList& eintraege) {
    a().Liste->Clear();
    for (const QString& e : eintraege) a().Liste->AddItem(e);
  }
  // Shows the window modally; `handeln` acts on it as the user would.
  void zeigen(const std::function<void(Auswahl&)>& handeln) {
    // The lambda takes the place of the modal wait and receives the form being shown. The first
    // processEvents lays the list out, so row rectangles are valid for clicks. The second lets
    // closing take effect before Show(true) returns and the test reads results.
    vb::Forms::setModalInterceptor([handeln](vb::FormBase& form) {
      auto& f = dynamic_cast<Auswahl&>(form);
      f.show();
      QApplication::processEvents();
      handeln(f);
      QApplication::processEvents();
    });
    a().Show(true);
  }
  // Clicks go to the viewport because a Qt item view receives its mouse events there; the point is
  // the centre of the row's rectangle.
  static void klick(Auswahl& f, int zeile, Qt::MouseButton taste = Qt::LeftButton) {
    const QRect r = f.Liste->visualRect(f.Liste->model()->index(zeile, 0));
    QTest::mouseClick(f.Liste->viewport(), taste, {}, r.center());
  }
  // Rows are collected in ascending order, so comparisons with lists such as {0, 2, 3} are exact.
  QList<int> ausgewaehlt() {
    QList<int> z;
    for (int i = 0; i < a().Liste->ListCount(); ++i)
      if (a().Liste->Selected(i)) z << i;
    return z;
  }
};

TEST_F(AuswahlTest, DesignAndSortedEntries) {
  EXPECT_EQ(a().Caption(), QStringLiteral("Auswahl"));
  EXPECT_EQ(a().befOk->Caption(), QStringLiteral("Über&nehmen"));
  EXPECT_EQ(a().befAbbruch->Caption(), QStringLiteral("&Abbruch"));
  EXPECT_TRUE(a().befOk->isDefault());
  EXPECT_FALSE(a().CheckSingle->isVisibleTo(&a()));
  EXPECT_EQ(a().CheckSingle->Value(), 1);
  // Sorting ignores case: "aachen" comes before "Bonn", and "Öhringen" falls between "Bonn" and
  // "Zell".
  fuellen({"Zell", "aachen", "Bonn", "Öhringen"});
  EXPECT_EQ(a().Liste->items(), (QStringList{"aachen", "Bonn", "Öhringen", "Zell"}));
}

TEST_F(AuswahlTest, OkWithoutChoosingGivesMinusOneThoughTheListHasTheFocus) {
  fuellen({"a", "b", "c"});
  zeigen([](Auswahl& f) {
    f.activateWindow();
    f.Liste->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // A current row is not a selected row, so OK must still report -1 afterwards.
    EXPECT_TRUE(f.Liste->currentIndex().isValid());  // Qt's own current row
    f.befOk->click();
  });
  EXPECT_EQ(a().Liste->ListIndex(), -1);
  EXPECT_TRUE(ausgewaehlt().isEmpty());
  EXPECT_FALSE(a().isVisible());
}

TEST_F(AuswahlTest, AClickChoosesEvenTheRowQtMadeCurrent) {
  fuellen({"a", "b", "c"});
  zeigen([](Auswahl& f) {
    f.activateWindow();
    f.Liste->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    klick(f, 0);
    f.befOk->click();
  });
  EXPECT_EQ(a().Liste->ListIndex(), 0);
  EXPECT_EQ(ausgewaehlt(), QList<int>{0});
}

TEST_F(AuswahlTest, SingleModeKeepsOneSelectedEntry) {
  fuellen({"a", "b", "c"});
  zeigen([](Auswahl& f) {
    klick(f, 1);
    klick(f, 2);
    klick(f, 2);  // already selected: stays the only one
    f.befOk->click();
  });
  EXPECT_EQ(a().Liste->ListIndex(), 2);
  EXPECT_EQ(ausgewaehlt(), QList<int>{2});
  // Setting the index by code also leaves exactly one row selected, replacing row 2.
  a().Liste->setListIndex(0);  // setting the index by code too
  EXPECT_EQ(ausgewaehlt(), QList<int>{0});
}

TEST_F(AuswahlTest, SeveralModeTogglesAndIsResetAfterUse) {
  fuellen({"a", "b", "c", "d"});
  a().CheckSingle->setValue(0);
  zeigen([](Auswahl& f) {
    klick(f, 0);
    klick(f, 2);
    klick(f, 3);
    f.befOk->click();
  });
  EXPECT_EQ(ausgewaehlt(), (QList<int>{0, 2, 3}));
  // After use, CheckSingle is back at 1, so several-mode lasts for one showing only.
  EXPECT_EQ(a().CheckSingle->Value(), 1);
}

TEST_F(AuswahlTest, DoubleClickIsOk) {
  fuellen({"a", "b"});
  zeigen([](Auswahl& f) {
    const QRect r = f.Liste->visualRect(f.Liste->model()->index(1, 0));
    QTest::mouseClick(f.Liste->viewport(), Qt::LeftButton, {}, r.center());
    // The single click selects row 1, and the double click then acts as OK and closes the window.
    QTest::mouseDClick(f.Liste->viewport(), Qt::LeftButton, {}, r.center());
  });
  EXPECT_EQ(a().Liste->ListIndex(), 1);
  EXPECT_FALSE(a().isVisible());
}

TEST_F(AuswahlTest, RightClickAbbruchEscAndCloseBoxChooseNothing) {
  // Every way starts from the same state: several-mode, row 0 preselected, and row 1 clicked in
  // the dialog. Each must end with nothing selected, the window hidden but still loaded, and
  // single mode restored.
  const std::function<void(Auswahl&)> wege[] = {
      [](Auswahl& f) {
        klick(f, 1, Qt::RightButton);
        f.befOk->click();
      },
      [](Auswahl& f) { f.befAbbruch->click(); },
      [](Auswahl& f) { QTest::keyClick(f.Liste, Qt::Key_Escape); },
      [](Auswahl& f) { f.close(); },
  };
  int weg = 0;
  for (const auto& w : wege) {
    // Failures are labelled with the way's number, 0 to 3.
    SCOPED_TRACE(weg++);
    fuellen({"a", "b", "c"});
    a().CheckSingle->setValue(0);
    a().Liste->setSelected(0, true);
    zeigen([&w](Auswahl& f) {
      klick(f, 1);
      w(f);
    });
    EXPECT_EQ(a().Liste->ListIndex(), -1);
    EXPECT_TRUE(ausgewaehlt().isEmpty());
    EXPECT_FALSE(a().isVisible());
    EXPECT_TRUE(Auswahl::IsLoaded());
    EXPECT_EQ(a().CheckSingle->Value(), 1);
  }
}

TEST_F(AuswahlTest, EnterIsOk) {
  fuellen({"a", "b"});
  zeigen([](Auswahl& f) {
    klick(f, 1);
    QTest::keyClick(f.Liste, Qt::Key_Return);
  });
  EXPECT_EQ(a().Liste->ListIndex(), 1);
  EXPECT_FALSE(a().isVisible());
}

TEST_F(AuswahlTest, FirstUseIsCentredOnTheMainWindowAndNinetyPercentHigh) {
  Main& m = Main::get();
  m.MoveForm(1500, 1200, 9675, 7500);
  ASSERT_FALSE(Auswahl::IsLoaded());
  // A pixel is 15 twips at 96 dpi, so the tolerance is 32 twips. For example, the main height of
  // 7500 gives an expected height of 6750 ± 32.
  const int twip = 15 + 1;  // one pixel of rounding
  EXPECT_NEAR(a().Height(), 0.9 * m.Height(), 2 * twip);
  EXPECT_NEAR(a().Left() + a().Width() / 2, m.Left() + m.Width() / 2, 2 * twip);
  EXPECT_NEAR(a().Top() + a().Height() / 2, m.Top() + m.Height() / 2, 2 * twip);

  // Size and place stay between uses.
  zeigen([](Auswahl& f) { f.befOk->click(); });
  // Two further uses after this move must leave the geometry unchanged, so later showings do not
  // recentre the dialog.
  a().MoveForm(300, 400, 4500, 6000);
  const QRect vorher = a().geometry();
  zeigen([](Auswahl& f) { f.befOk->click(); });
  zeigen([](Auswahl& f) { f.befOk->click(); });
  EXPECT_EQ(a().geometry(), vorher);
}

TEST_F(AuswahlTest, LayoutFollowsTheSizeAboveItsLimits) {
  a().Liste->AddItem(QStringLiteral("annemarie.mustermann@example.org"));
  a().show();
  auto setzen = [this](int w, int h) {
    a().resize(Twips::zuPixel(w), Twips::zuPixel(h));
    QApplication::processEvents();
  };
  setzen(4500, 6000);
  QRect liste = Twips::rechteck(a().Liste), ok = Twips::rechteck(a().befOk), ab = Twips::rechteck(a().befAbbruch);
  // At 4500 × 6000 the margins work out as follows: the list is 120 twips in from each side,
  // Abbruch (1215 wide) starts at 3165, and the buttons (375 high) start at 5505.
  EXPECT_NEAR(liste.width(), 4500 - 240, 15);
  EXPECT_NEAR(ab.left(), 4500 - 1215 - 120, 15);
  EXPECT_NEAR(ok.top(), 6000 - 375 - 120, 15);
  EXPECT_EQ(ab.top(), ok.top());
  // The list's room, rounded down to its whole lines.
  EXPECT_NEAR(liste.height(), Twips::ausPixel(aufGanzeZeilen(*a().Liste, Twips::zuPixel(ok.top() - 120 - 120))), 15);

  setzen(2700, 1700);  // below both limits: everything stays
  EXPECT_EQ(Twips::rechteck(a().Liste), liste);
  EXPECT_EQ(Twips::rechteck(a().befOk), ok);
  EXPECT_EQ(Twips::rechteck(a().befAbbruch), ab);

  setzen(2700, 3000);  // only the heights follow
  EXPECT_EQ(Twips::rechteck(a().Liste).width(), liste.width());
  EXPECT_EQ(Twips::rechteck(a().befAbbruch).left(), ab.left());
  // Here the top is 3000 − 375 − 120 = 2505 twips.
  EXPECT_NEAR(Twips::rechteck(a().befOk).top(), 3000 - 375 - 120, 15);
}
