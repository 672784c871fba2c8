// The check window "Проверка": the engineering check of the design on the main window, item by
// item with its verdict, the check's figure and the classic figure beside it, and on a tab of its
// own the methods with their sources. It is not modal: the main window hands it every check as
// soon as it is computed. The texts are the session's (check_presenter.h); the window only lays
// them out and colours the verdicts.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "engineering_check.h"

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;

namespace impulsor::ui {

class CCheckDlg final : public QWidget {
  Q_OBJECT

 public:
  enum Tab { kItemsTab, kMethodsTab };
  enum Column { kTitleColumn, kVerdictColumn, kFigureColumn, kClassicColumn, kColumnCount };

  explicit CCheckDlg(QWidget* parent = nullptr);

  void showCheck(const EngineeringCheck& check);

  // The colour a verdict's text is shown in: green, amber, red.
  static QColor verdictColour(Verdict verdict);

  QLabel* summary() const { return summary_; }
  QTabWidget* tabs() const { return tabs_; }
  // The items at the top level, their detail lines as their children.
  QTreeWidget* table() const { return table_; }
  QPlainTextEdit* methods() const { return methods_; }
  // What the window says instead of the table; empty when the table is shown.
  QString emptyText() const;

 private:
  void fitToTable();

  QLabel* summary_;
  QTabWidget* tabs_;
  QStackedWidget* page_;
  QTreeWidget* table_;
  QLabel* empty_;
  QPlainTextEdit* methods_;
  bool fitted_ = false;
};

}  // namespace impulsor::ui
