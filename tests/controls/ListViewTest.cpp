/*
 * Tests the label edits of YwListView and how its parent hears of them. Fixture places the view
 * and a line edit in a shown, active parent, with the first item current. Edit opens the editor
 * with F2, types, ends with a key and lets the queued commit run. A YwListViewPanel reports both
 * the begin and the end through a LabelEdit its handlers may change, a YwGroupBox reports only the
 * end, and a plain QWidget reports nothing.
 */
#include "controls/ListView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "ActiveWindow.h"
#include "FakeModalRunner.h"
#include "controls/GroupBox.h"

namespace glx {
namespace {

// A list view with two items, and a line edit beside it, inside a parent of
// the given kind: the active window, as a desktop shows it.
template <typename Parent>
struct Fixture {
  Fixture() {
    auto* layout = new QVBoxLayout(&parent);
    view = new YwListView;
    other = new QLineEdit;
    layout->addWidget(view);
    layout->addWidget(other);
    for (const char* name : {"first.jpg", "second.jpg"}) new QTreeWidgetItem(view, {QString::fromLatin1(name)});
    parent.resize(300, 200);
    // ShowActive is only expected, not asserted, so a parent that fails to become active still
    // lets the rest of the test run.
    EXPECT_TRUE(test::ShowActive(parent));
    // The view gets the focus so that F2 reaches it and opens the editor on the current first
    // item.
    view->setFocus();
    view->setCurrentItem(view->topLevelItem(0));
  }
  // Starts an edit with F2 and ends it with the key after typing text.
  void Edit(const QString& text, Qt::Key end) {
    QTest::keyClick(view, Qt::Key_F2);
    // The editor is the index widget of the current row; when a handler refused the edit at its
    // start there is none, and Edit returns without typing anything.
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
    if (editor == nullptr) return;
    editor->setText(text);
    QTest::keyClick(editor, end);
    QCoreApplication::processEvents();  // the editor commits through a queued call
  }
  QString Label() const { return view->topLevelItem(0)->text(0); }

  Parent parent;
  YwListView* view;
  QLineEdit* other;
};

// The second edit begins from the label the first one committed; Escape reports a cancel and keeps
// that label.
TEST(ListViewTest, PanelReportsBeginAndEndOfALabelEdit) {
  Fixture<YwListViewPanel> fixture;
  QStringList seen;
  QObject::connect(&fixture.parent, &YwListViewPanel::lvBeginEdit,
                   [&](LabelEdit& edit) { seen << "begin " + edit.item->text(0); });
  QObject::connect(&fixture.parent, &YwListViewPanel::lvEndEdit, [&](LabelEdit& edit) {
    seen << (edit.cancelled ? QStringLiteral("cancelled") : "end " + edit.text);
  });
  fixture.Edit(QStringLiteral("renamed.jpg"), Qt::Key_Return);
  fixture.Edit(QStringLiteral("ignored.jpg"), Qt::Key_Escape);
  EXPECT_EQ(seen, QStringList({"begin first.jpg", "end renamed.jpg", "begin renamed.jpg", "cancelled"}));
  EXPECT_EQ(fixture.Label(), "renamed.jpg");
}

// The end handler may lower-case the text or set accept to false to keep the old label. Refusing
// at the begin opens no editor at all, so Edit types nothing.
TEST(ListViewTest, HandlersMayRewriteOrRefuseTheText) {
  const struct {
    const char* how;
    std::function<void(LabelEdit&)> begin;
    std::function<void(LabelEdit&)> end;
    QString label;
  } kCases[] = {
      {"rewritten", {}, [](LabelEdit& e) { e.text = e.text.toLower(); }, "new.jpg"},
      {"refused at the end", {}, [](LabelEdit& e) { e.accept = false; }, "first.jpg"},
      {"refused at the start", [](LabelEdit& e) { e.accept = false; }, {}, "first.jpg"},
  };
  for (const auto& test : kCases) {
    Fixture<YwListViewPanel> fixture;
    if (test.begin) QObject::connect(&fixture.parent, &YwListViewPanel::lvBeginEdit, test.begin);
    if (test.end) QObject::connect(&fixture.parent, &YwListViewPanel::lvEndEdit, test.end);
    fixture.Edit(QStringLiteral("NEW.jpg"), Qt::Key_Return);
    EXPECT_EQ(fixture.Label(), test.label) << test.how;
  }
}

// Without connected handlers, and inside a parent that reports nothing, Return still commits the
// typed label.
TEST(ListViewTest, WithoutHandlersOrInAPlainParentEditsWorkAsUsual) {
  Fixture<YwListViewPanel> panel;
  panel.Edit(QStringLiteral("a.jpg"), Qt::Key_Return);
  EXPECT_EQ(panel.Label(), "a.jpg");
  Fixture<QWidget> plain;
  plain.Edit(QStringLiteral("b.jpg"), Qt::Key_Return);
  EXPECT_EQ(plain.Label(), "b.jpg");
}

// The end of an edit is reported once, after the editor closed, whatever
// the handler does meanwhile: a message box or a focus move takes the focus
// from where the editor was, and a refill takes the edited row away.
TEST(ListViewTest, TheEndIsReportedOnceWhateverTheHandlerDoes) {
  // The runner answers the message box with the Ok queued just before RunModal, so the handler
  // returns without waiting for a user.
  test::FakeModalRunner runner{test::FakeModalRunner::Activation::Active};
  const struct {
    const char* how;
    std::function<void(Fixture<YwListViewPanel>&)> act;
    QString label;
  } kCases[] = {
      {"shows a message box",
       [&runner](Fixture<YwListViewPanel>& f) {
         QMessageBox box(QMessageBox::Information, QStringLiteral("Rename"), QStringLiteral("Renamed"),
                         QMessageBox::Ok, &f.parent);
         runner.Queue(test::FakeModalRunner::Press(QMessageBox::Ok));
         RunModal(box);
       },
       "renamed.jpg"},
      {"moves the focus", [](Fixture<YwListViewPanel>& f) { f.other->setFocus(); }, "renamed.jpg"},
      {"refills the list",
       [](Fixture<YwListViewPanel>& f) {
         f.view->clear();
         new QTreeWidgetItem(f.view, {QStringLiteral("fresh.jpg")});
       },
       "fresh.jpg"},
  };
  // Each action runs twice, once committed with Enter and once with a click on the other edit,
  // giving six edits that must each report exactly one end.
  for (const auto& c : kCases) {
    for (const bool click : {false, true}) {
      Fixture<YwListViewPanel> fixture;
      int ends = 0;
      QObject::connect(&fixture.parent, &YwListViewPanel::lvEndEdit, [&](LabelEdit& edit) {
        ++ends;
        EXPECT_FALSE(edit.cancelled) << c.how;
        EXPECT_EQ(edit.text, "renamed.jpg") << c.how;
        c.act(fixture);
      });
      QTest::keyClick(fixture.view, Qt::Key_F2);
      auto* editor = qobject_cast<QLineEdit*>(fixture.view->indexWidget(fixture.view->currentIndex()));
      ASSERT_NE(editor, nullptr);
      // The editor is checked to be visible and focused before the commit, so the click elsewhere
      // really takes the focus from it.
      EXPECT_TRUE(editor->isVisible() && editor->hasFocus()) << c.how;
      editor->setText(QStringLiteral("renamed.jpg"));
      if (click)
        QTest::mouseClick(fixture.other, Qt::LeftButton);
      else
        QTest::keyClick(editor, Qt::Key_Return);
      QCoreApplication::processEvents();
      EXPECT_EQ(ends, 1) << c.how << (click ? " after a click elsewhere" : " after Enter");
      // The refill case replaces the edited row, so the label read is that of the fresh item
      // rather than the committed text.
      EXPECT_EQ(fixture.Label(), c.label) << c.how;
    }
  }
}

// The group box passes on the end of each edit, including a cancel, and neither the begin nor the
// change of current item between the edits adds anything.
TEST(ListViewTest, GroupBoxReportsOnlyTheEndOfAnEdit) {
  Fixture<YwGroupBox> fixture;
  QStringList seen;
  QObject::connect(&fixture.parent, &YwGroupBox::lvEndEdit,
                   [&](LabelEdit& edit) { seen << (edit.cancelled ? QStringLiteral("cancelled") : edit.text); });
  fixture.Edit(QStringLiteral("renamed.jpg"), Qt::Key_Return);
  fixture.view->setCurrentItem(fixture.view->topLevelItem(1));  // a selection change raises nothing
  fixture.Edit(QStringLiteral("ignored.jpg"), Qt::Key_Escape);
  EXPECT_EQ(seen, QStringList({"renamed.jpg", "cancelled"}));
}

}  // namespace
}  // namespace glx
