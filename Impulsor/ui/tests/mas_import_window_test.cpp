// "Импорт MAS..." on the menu bar: the document the picker returns becomes the design shown, or
// a box says why not and what was typed stays.
#include <QFileDialog>
#include <QLineEdit>

#include <filesystem>
#include <string>

#include "gui_test_support.h"
#include "impulsor_dlg.h"
#include "messages.h"

namespace impulsor::ui::test {
namespace {

constexpr int kPrimaryDiameter = 1027, kPrimaryStrands = 1097;

class MasImportWindow : public MainWindowTest {
 protected:
  // "Импорт MAS..." answered with this file.
  void importMas(const std::filesystem::path& file) {
    ModalWatch watch([&](QWidget& modal) {
      auto* picker = qobject_cast<QFileDialog*>(&modal);
      ASSERT_NE(picker, nullptr);
      EXPECT_EQ(picker->nameFilters(), QStringList{"Документ MAS (*.json)"});
      EXPECT_EQ(picker->fileMode(), QFileDialog::ExistingFile);
      // The name typed, as the engineer may: the picker need not have listed the folder yet.
      auto* name = picker->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromStdString(file.string()));
      static_cast<QDialog*>(picker)->accept();  // QFileDialog's own accept is protected
    });
    window().masImportAction()->trigger();
    EXPECT_TRUE(watch.answered());
  }
};

TEST_F(MasImportWindow, TheMenuImportsADocumentOrSaysWhyNot) {
  open();
  EXPECT_EQ(window().masImportAction()->text(), "Импорт MAS...");
  const std::filesystem::path file = folder.path() / "design.json";
  ASSERT_EQ(window().session().exportMas(file), std::nullopt);
  const QString diameter = shown(kPrimaryDiameter), strands = shown(kPrimaryStrands);
  retype(kPrimaryDiameter, "1");
  retype(kPrimaryStrands, "7");
  boxes.shown.clear();
  importMas(file);
  EXPECT_TRUE(boxes.shown.empty()) << boxes.lastText();
  EXPECT_EQ(shown(kPrimaryDiameter), diameter);
  EXPECT_EQ(shown(kPrimaryStrands), strands);

  folder.write("broken.json", "{");
  retype(kPrimaryStrands, "7");
  importMas(folder.path() / "broken.json");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown.back().caption, msg::kWarning);
  EXPECT_EQ(boxes.lastText(), "Документ MAS \"broken.json\" не загружен:\nэто не JSON: ошибка в "
                              "строке 1, столбце 2.\nИсходные данные не изменены.");
  EXPECT_EQ(shown(kPrimaryStrands), "7");
}

}  // namespace
}  // namespace impulsor::ui::test
