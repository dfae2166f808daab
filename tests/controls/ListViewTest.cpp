#include "controls/ListView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "controls/GroupBox.h"

namespace glx {
namespace {

// A list view with two items inside a parent of the given kind.
template <typename Parent>
struct Fixture {
  Fixture() {
    auto* layout = new QVBoxLayout(&parent);
    view = new YwListView;
    layout->addWidget(view);
    for (const char* name : {"first.jpg", "second.jpg"}) new QTreeWidgetItem(view, {QString::fromLatin1(name)});
    parent.resize(300, 200);
    parent.show();
    QApplication::setActiveWindow(&parent);
    view->setFocus();
    view->setCurrentItem(view->topLevelItem(0));
  }
  // Starts an edit with F2 and ends it with the key after typing text.
  void Edit(const QString& text, Qt::Key end) {
    QTest::keyClick(view, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
    if (editor == nullptr) return;
    editor->setText(text);
    QTest::keyClick(editor, end);
    QCoreApplication::processEvents();  // the editor commits through a queued call
  }
  QString Label() const { return view->topLevelItem(0)->text(0); }

  Parent parent;
  YwListView* view;
};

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

TEST(ListViewTest, WithoutHandlersOrInAPlainParentEditsWorkAsUsual) {
  Fixture<YwListViewPanel> panel;
  panel.Edit(QStringLiteral("a.jpg"), Qt::Key_Return);
  EXPECT_EQ(panel.Label(), "a.jpg");
  Fixture<QWidget> plain;
  plain.Edit(QStringLiteral("b.jpg"), Qt::Key_Return);
  EXPECT_EQ(plain.Label(), "b.jpg");
}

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
