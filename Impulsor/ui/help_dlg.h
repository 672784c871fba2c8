// The help window: the text of the help file of the program's language from the program's folder
// ("ReadMe.txt" in Russian, "ReadMe.en.txt" in English), read-only.
#pragma once

#include <QDialog>
#include <filesystem>

#include "dialog_template.h"
#include "message_boxes.h"
#include "series_list.h"
#include "translation.h"

class QPlainTextEdit;
class QPushButton;

namespace impulsor::ui {

class CHelpDlg final : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kHelpFileName = impulsor::kHelpFileName;
  static constexpr const char* kEnglishHelpFileName = impulsor::kEnglishHelpFileName;
  // What the engineer is told, under msg::kError, when there is no help file to read; %s is the
  // file looked for. kMissingHelp is the Russian message, naming "ReadMe.txt".
  static constexpr const char* kMissingHelpFormat =
      i18n::N_("В папке с программой отсутствует файл \"%s\".\nПомощь не загружена");
  static constexpr const char* kMissingHelp =
      "В папке с программой отсутствует файл \"ReadMe.txt\".\nПомощь не загружена";

  // The help file of the current language.
  static const char* helpFileName();

  CHelpDlg(const std::filesystem::path& folder, MessageBoxes& boxes, QWidget* parent = nullptr);

  // Without a readable help file the engineer is told so and no window opens (Rejected).
  int exec() override;

  QPlainTextEdit* textEdit() const { return text_; }
  QPushButton* okButton() const { return ok_; }

 private:
  bool loadHelp();

  std::filesystem::path folder_;
  MessageBoxes& boxes_;
  DialogTemplate dialog_;
  QPlainTextEdit* text_;
  QPushButton* ok_;
};

}  // namespace impulsor::ui
