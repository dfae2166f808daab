#include "dialogs/project/TemplatesDialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "FakeModalRunner.h"
#include "PrivateHome.h"
#include "Screenshot.h"
#include "gui/services/QtMessageHost.h"
#include "model/kdf/Kdf.h"
#include "model/message/Message.h"
#include "model/project/Project.h"
#include "model/project/properties/Templates.h"
#include "model/settings/Config.h"
#include "support/FileBytes.h"
#include "support/ScopedFileSizeLimit.h"

namespace glx {
namespace {

// The dialog and its message boxes run as a desktop runs them: each one
// the active window while it is open, so a box takes the focus from an
// open name editor.
class TemplatesDialogTest : public ::testing::Test {
 protected:
  TemplatesDialogTest() : folder(PrepareTemplatesFolder()) {
    SetMessageHost(&boxes);
    CMessage::SetMessageFile(GLX_PROGRAM_DIR "/messages.cst");
    Save("_DEFAULT", "Default title");
    Save("Home", "Home title");
    project.PageTitle = "Project title";
  }
  void Save(const std::string& name, const std::string& title) {
    CProject saved;
    saved.PageTitle = title;
    ASSERT_TRUE(SaveTemplate(saved, GetTemplatePath(folder, name)));
  }
  std::string Title(const std::string& name) {
    CProject read;
    return LoadTemplate(read, GetTemplatePath(folder, name)) ? read.PageTitle : "(none)";
  }
  static QTreeWidget* List(QDialog& d) { return d.findChild<QTreeWidget*>(QStringLiteral("lvTemplates")); }
  static QTreeWidgetItem* Item(QDialog& d, const char* name) {
    const auto found = List(d)->findItems(QString::fromLatin1(name), Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
  }
  // The name editor open on the current item.
  static QLineEdit* Editor(QDialog& d) {
    return qobject_cast<QLineEdit*>(List(d)->indexWidget(List(d)->currentIndex()));
  }
  static void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();  // the list is filled again after the edit
  }
  // Types text into the open name editor and ends the edit with key.
  static void Type(QDialog& d, const QString& text, Qt::Key key) {
    QLineEdit* editor = Editor(d);
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QTest::keyClick(editor, key);
    Settle();
  }
  static void Rename(QDialog& d, const char* from, const QString& to) {
    List(d)->setCurrentItem(Item(d, from));
    List(d)->editItem(Item(d, from), 0);
    Type(d, to, Qt::Key_Return);
  }
  ~TemplatesDialogTest() override { SetMessageHost(nullptr); }
  // The answer to the next message box.
  void Answer(QMessageBox::StandardButton button) { runner.Queue(test::FakeModalRunner::Press(button)); }
  // The texts of the message boxes shown so far.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const auto& run : runner.Runs())
      if (!run.text.empty()) texts.push_back(run.text);
    return texts;
  }

  test::PrivateHome home;
  QtMessageHost boxes;
  test::FakeModalRunner runner{test::FakeModalRunner::Activation::Active};
  std::string folder;
  CProject project;
};

TEST_F(TemplatesDialogTest, SaveModeWritesTheTemplateWhenItsNameIsEntered) {
  TdlgTemplates dialog;
  dialog.SetUp(&project, TemplatesMode::Save);
  runner.Queue([&](QDialog& d) {
    EXPECT_EQ(d.findChild<QGroupBox*>(QStringLiteral("gbxDlgTemplates"))->title(),
              "Save current properties as new template.");
    Type(d, QStringLiteral("Trip"), Qt::Key_Return);
    EXPECT_EQ(Title("Trip"), "Project title");
    EXPECT_NE(Item(d, "Trip"), nullptr);
    project.PageTitle = "Changed";
    test::SaveScreenshot(d, QStringLiteral("templates_dialog"));
    d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();  // neither asks nor writes again
    return d.result();
  });
  EXPECT_EQ(RunModal(dialog), 1);
  EXPECT_EQ(Title("Trip"), "Project title");
  EXPECT_TRUE(Texts().empty());
}

// However the new name's edit ends, the template is written once, with no
// question; the dialog goes on, and a click on OK then writes nothing more.
TEST_F(TemplatesDialogTest, ANewNameIsSavedByEnterOrByAClickElsewhereThenOk) {
  const struct {
    const char* how;
    std::function<void(QDialog&)> end;
  } kEnds[] = {
      {"Enter", [](QDialog& d) { QTest::keyClick(Editor(d), Qt::Key_Return); }},
      {"a click elsewhere",
       [](QDialog& d) {
         QTest::mouseClick(d.findChild<QPlainTextEdit*>(QStringLiteral("mmoTemplate"))->viewport(), Qt::LeftButton);
       }},
  };
  for (const auto& c : kEnds) {
    const std::string name = std::string("Trip by ") + c.how;
    TdlgTemplates dialog;
    dialog.SetUp(&project, TemplatesMode::Save);
    runner.Queue([&](QDialog& d) {
      QLineEdit* editor = Editor(d);
      if (editor == nullptr) return int{QDialog::Rejected};
      EXPECT_TRUE(editor->isVisible()) << c.how;
      EXPECT_TRUE(editor->hasFocus()) << c.how;
      QTest::keyClicks(editor, QString::fromStdString(name));
      c.end(d);
      Settle();
      EXPECT_EQ(Title(name), "Project title") << c.how;
      EXPECT_EQ(List(d)->currentItem(), Item(d, name.c_str())) << c.how;
      project.PageTitle = "Changed";
      QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
      project.PageTitle = "Project title";
      return d.result();
    });
    EXPECT_EQ(RunModal(dialog), 1) << c.how;
  }
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(ListTemplates(folder),
            (std::vector<std::string>{"Home", "Trip by Enter", "Trip by a click elsewhere", "_DEFAULT"}));
}

// Renames and deletes through the list's popup menu: a refused name says so
// once and leaves every template as it was.
TEST_F(TemplatesDialogTest, ThePopupMenuRenamesAndDeletesAndRefusesUsedNamesOnce) {
  Save("Trip", "Trip title");
  TdlgTemplates dialog;
  dialog.SetUp(&project, TemplatesMode::Load);
  const auto popup = [](QDialog& d, const char* name, const char* action) {
    List(d)->setCurrentItem(Item(d, name));
    d.findChild<QMenu*>(QStringLiteral("popTemplates"))->findChild<QAction*>(QString::fromLatin1(action))->trigger();
  };
  runner.Queue([&](QDialog& d) {
    for (const char* used : {"_DEFAULT", "Home"}) {
      popup(d, "Trip", "pumRename");
      Type(d, QString::fromLatin1(used), Qt::Key_Return);
      EXPECT_NE(Item(d, "Trip"), nullptr) << used;
    }
    popup(d, "Trip", "pumRename");
    Type(d, QStringLiteral("Journey"), Qt::Key_Return);
    EXPECT_EQ(List(d)->currentItem(), Item(d, "Journey"));
    Answer(QMessageBox::Yes);  // "Delete selected template?"
    popup(d, "Home", "pumDelete");
    Settle();
    EXPECT_EQ(Item(d, "Home"), nullptr);
    d.reject();
    return d.result();
  });
  RunModal(dialog);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"The name _DEFAULT is already used.", "The name Home is already used.",
                                               "Delete selected template?"}));
  EXPECT_EQ(ListTemplates(folder), (std::vector<std::string>{"Journey", "_DEFAULT"}));
  EXPECT_EQ(Title("Journey"), "Trip title");
  EXPECT_EQ(Title("_DEFAULT"), "Default title");
}

// A name that would leave the templates folder, or name no file in it, is
// refused by name when saving and when renaming; nothing is written.
TEST_F(TemplatesDialogTest, ANameOutsideTheFolderIsRefusedByName) {
  for (const char* name : {"..", "../Trip", "a/b"}) {
    const size_t before = Texts().size();
    for (const TemplatesMode mode : {TemplatesMode::Save, TemplatesMode::Load}) {
      TdlgTemplates dialog;
      dialog.SetUp(&project, mode);
      runner.Queue([&](QDialog& d) {
        if (mode != TemplatesMode::Save) {
          List(d)->setCurrentItem(Item(d, "Home"));
          List(d)->editItem(Item(d, "Home"), 0);
        }
        Type(d, QString::fromLatin1(name), Qt::Key_Return);
        EXPECT_NE(Item(d, "Home"), nullptr);
        d.reject();
        return d.result();
      });
      RunModal(dialog);
    }
    const std::string refusal = std::string("The name ") + name + " cannot be used for a template.";
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end()),
              std::vector<std::string>(2, refusal))
        << name;
  }
  EXPECT_EQ(ListTemplates(folder), (std::vector<std::string>{"Home", "_DEFAULT"}));
  EXPECT_FALSE(std::filesystem::exists(home.Path("config/Glimmerax/Trip.gpf")));
}

// The template just saved is the one selected, not another whose name
// begins with its name: OK then writes nothing over that other one.
TEST_F(TemplatesDialogTest, TheTemplateSavedIsTheOneSelected) {
  Save("SKY BLUE", "Sky blue title");
  TdlgTemplates dialog;
  dialog.SetUp(&project, TemplatesMode::Save);
  runner.Queue([&](QDialog& d) {
    Type(d, QStringLiteral("Sky"), Qt::Key_Return);
    EXPECT_EQ(List(d)->currentItem(), Item(d, "Sky"));
    d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    return d.result();
  });
  EXPECT_EQ(RunModal(dialog), 1);
  EXPECT_EQ(Title("SKY BLUE"), "Sky blue title");
  EXPECT_TRUE(Texts().empty());
}

TEST_F(TemplatesDialogTest, EscapeOrNoToOverwritingLeavesTheTemplatesAsTheyWere) {
  for (const bool escape : {true, false}) {
    TdlgTemplates dialog;
    dialog.SetUp(&project, TemplatesMode::Save);
    runner.Queue([&](QDialog& d) {
      if (escape) {
        Type(d, QStringLiteral("Gone"), Qt::Key_Escape);
      } else {
        Answer(QMessageBox::No);
        Type(d, QStringLiteral("Home"), Qt::Key_Return);
      }
      EXPECT_EQ(List(d)->topLevelItemCount(), 2);  // the new item went
      d.reject();
      return d.result();
    });
    EXPECT_EQ(RunModal(dialog), 2);
  }
  EXPECT_EQ(Texts(), std::vector<std::string>{"Overwrite the Home template with the current exhibit properties? "});
  EXPECT_EQ(Title("Home"), "Home title");
  EXPECT_EQ(ListTemplates(folder), (std::vector<std::string>{"Home", "_DEFAULT"}));
}

// Yes to overwriting on a full disk: the failure names the template, and
// the old template is still whole.
TEST_F(TemplatesDialogTest, AnOverwriteOnAFullDiskKeepsTheOldTemplate) {
  const std::string home = GetTemplatePath(folder, "Home");
  const std::string before = test::ReadFileBytes(home);
  project.BannerText = std::string(3000, 'b');  // more than the old file holds
  TdlgTemplates dialog;
  dialog.SetUp(&project, TemplatesMode::Save);
  runner.Queue([&](QDialog& d) {
    Answer(QMessageBox::Yes);  // "Overwrite the Home template ...?"
    {
      const test::ScopedFileSizeLimit full(before.size());
      Type(d, QStringLiteral("Home"), Qt::Key_Return);
    }
    d.reject();
    return d.result();
  });
  RunModal(dialog);
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[1].find(home), std::string::npos) << texts[1];
  EXPECT_EQ(test::ReadFileBytes(home), before);
  EXPECT_EQ(Title("Home"), "Home title");
}

TEST_F(TemplatesDialogTest, TheDefaultIsNeitherRenamedNorDeletedAndUsedNamesAreRefused) {
  Save("Trip", "Trip title");
  TdlgTemplates dialog;
  dialog.SetUp(&project, TemplatesMode::Load);
  runner.Queue([&](QDialog& d) {
    Rename(d, "_DEFAULT", QStringLiteral("Other"));
    Rename(d, "Trip", QStringLiteral("Home"));
    EXPECT_NE(Item(d, "Trip"), nullptr);
    List(d)->setCurrentItem(Item(d, "_DEFAULT"));
    dialog.pumDeleteClick();
    Rename(d, "Trip", QStringLiteral("Journey"));
    EXPECT_EQ(dialog.Mode(), TemplatesMode::Load);
    EXPECT_EQ(List(d)->currentItem(), Item(d, "Journey"));
    Answer(QMessageBox::Yes);
    dialog.actMakeDefaultExecute();
    d.reject();
    return d.result();
  });
  RunModal(dialog);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"The default template cannot be renamed.",
                                               "The name Home is already used.",
                                               "The default template cannot be deleted.",
                                               "Replace the current default template with Journey?"}));
  EXPECT_EQ(ListTemplates(folder), (std::vector<std::string>{"Home", "Journey", "_DEFAULT"}));
  EXPECT_EQ(Title("_DEFAULT"), "Trip title");
}

TEST_F(TemplatesDialogTest, LoadModeWaitsForASelectionAndKeepsTheDescription) {
  WriteTemplateDescription(GetTemplatePath(folder, "Home"), "Warm colours");
  TdlgTemplates dialog;
  dialog.SetUp(&project, TemplatesMode::Load);
  runner.Queue([&](QDialog& d) {
    auto* ok = d.findChild<QPushButton*>(QStringLiteral("btnOk"));
    EXPECT_EQ(ok->text(), "Load");
    EXPECT_FALSE(ok->isEnabled());
    List(d)->setCurrentItem(Item(d, "Home"));
    EXPECT_TRUE(ok->isEnabled());
    auto* description = d.findChild<QPlainTextEdit*>(QStringLiteral("mmoTemplate"));
    EXPECT_EQ(description->toPlainText(), "Warm colours");
    description->setPlainText(QStringLiteral("Warm colours, big type"));
    description->document()->setModified(true);  // as typed
    dialog.OnLvDblClick();
    return d.result();
  });
  EXPECT_EQ(RunModal(dialog), 1);
  EXPECT_EQ(project.PageTitle, "Home title");
  EXPECT_EQ(ReadTemplateDescription(GetTemplatePath(folder, "Home")), "Warm colours, big type");
  CConfig config;
  EXPECT_EQ(config.ReadRecordId(cfg::kTemplatesBlock).size(), 48u);
}

// A template that cannot be loaded leaves the dialog open and the project
// as it was: closing with Load would hand the properties dialog nothing
// new and undo what was typed there since.
TEST_F(TemplatesDialogTest, ARefusedTemplateLeavesTheDialogOpenAndTheProjectAsItWas) {
  std::ofstream(GetTemplatePath(folder, "Broken"), std::ios::binary) << "garbage, not a template";
  TdlgTemplates dialog;
  dialog.SetUp(&project, TemplatesMode::Load);
  runner.Queue([&](QDialog& d) {
    List(d)->setCurrentItem(Item(d, "Broken"));
    d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    EXPECT_EQ(d.result(), 0) << "not closed";
    EXPECT_FALSE(Texts().empty());
    d.reject();
    return d.result();
  });
  EXPECT_EQ(RunModal(dialog), 2);
  EXPECT_EQ(project.PageTitle, "Project title");
}

// Going through the list reads the descriptions and writes none back
// unless one was typed: the templates' files stay as they were.
TEST_F(TemplatesDialogTest, BrowsingTheListRewritesNoTemplate) {
  const std::string home = GetTemplatePath(folder, "Home");
  WriteTemplateDescription(home, "Warm colours");
  const auto written = std::filesystem::last_write_time(home);
  TdlgTemplates dialog;
  dialog.SetUp(&project, TemplatesMode::Load);
  runner.Queue([&](QDialog& d) {
    List(d)->setCurrentItem(Item(d, "Home"));
    List(d)->setCurrentItem(Item(d, "_DEFAULT"));
    d.reject();
    return d.result();
  });
  RunModal(dialog);
  EXPECT_EQ(std::filesystem::last_write_time(home), written);
  EXPECT_EQ(ReadTemplateDescription(home), "Warm colours");
}

}  // namespace
}  // namespace glx
