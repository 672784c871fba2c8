// The check window "Проверка": the engineering check of the design on the main window, item by
// item with its verdict, the check's figure and the classic figure beside it, and on a tab of its
// own the methods with their sources. It is not modal: the main window hands it every check as
// soon as it is computed. The texts are the session's (check_presenter.h); the window only lays
// them out and colours the verdicts. Above the table the engineer sets the switch node's
// capacitance the check takes; the window refuses a value the check does not take and hands an
// accepted one to whoever made the check. After "Уточненный расчет" a tab of its own sets the
// classic automatic design beside the refined one, each with its check. The tab "Намотка и
// контроль" says whether to build the transformer, and how: the windings in the order they are
// laid, the notes of the winding instructions and the inspection's test values (the texts of
// build_presenter.h); the lead length and the tape they take are set there as the capacitance is.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <string_view>

#include "build_sheet.h"
#include "design.h"
#include "engineering_check.h"
#include "impulsor_session.h"
#include "message_boxes.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;

namespace impulsor::ui {

class CCheckDlg final : public QWidget {
  Q_OBJECT

 public:
  enum Tab { kItemsTab, kBuildTab, kComparisonTab, kMethodsTab };
  enum Column { kTitleColumn, kVerdictColumn, kFigureColumn, kClassicColumn, kColumnCount };
  enum ComparisonColumn { kQuantityColumn, kAutomaticColumn, kRefinedColumn, kComparedCount };
  enum WindingColumn {
    kLayNumberColumn,
    kWindingNameColumn,
    kStartColumn,
    kFinishColumn,
    kTurnsColumn,
    kWireColumn,
    kCutColumn,
    kLayersColumn,
    kWindingColumnCount
  };
  enum TestColumn {
    kTestQuantityColumn,
    kConditionsColumn,
    kTestValueColumn,
    kToleranceColumn,
    kTestColumnCount
  };
  using Comparison = ImpulsorSession::RefineComparison;

  // boxes: where a refused capacitance, lead length or tape is said.
  explicit CCheckDlg(MessageBoxes& boxes, QWidget* parent = nullptr);

  // The window's own texts in the language of the moment: title, tabs, headers, labels and the
  // methods. What the check, the comparison and the build tab say follows their next show.
  void retranslate();

  // The check and the settings it was made with.
  void showCheck(const EngineeringCheck& check, const CheckSettings& settings);
  // The comparison of the last "Уточненный расчет", or what the tab says while there is none.
  void showComparison(const std::optional<Comparison>& comparison);
  // Whether to build the design and how: status is the outcome of the computation that made it,
  // sheet its winding instructions (empty when it stopped before its windings were laid).
  void showBuild(const Design& design, std::optional<Status> status, const EngineeringCheck& check,
                 const std::optional<BuildSheet>& sheet);

  // The colour a verdict's text is shown in: green, amber, red.
  static QColor verdictColour(Verdict verdict);

  QLabel* summary() const { return summary_; }
  QTabWidget* tabs() const { return tabs_; }
  // The items at the top level, their detail lines as their children.
  QTreeWidget* table() const { return table_; }
  QPlainTextEdit* methods() const { return methods_; }
  // The switch node's capacitance in pF, "Емкость узла ключа, пФ".
  QLineEdit* nodeCapacitance() const { return capacitance_; }
  // What the window says instead of the table; empty when the table is shown.
  QString emptyText() const;
  // The comparison: a row per quantity, the classic and the refined design's figures.
  QTreeWidget* comparison() const { return comparison_; }
  // The line over the comparison: how many designs the search checked and whether one passed.
  QLabel* comparisonSummary() const { return comparisonSummary_; }
  // What the comparison tab says instead of the comparison; empty when it is shown.
  QString comparisonEmptyText() const;
  // The build tab: the verdict line, the figures that decide it (a line each), the windings in
  // the order they are laid (a row each, its remarks as its children), the notes under them and
  // the inspection's test values.
  QLabel* buildVerdict() const { return buildVerdict_; }
  QLabel* decidingFigures() const { return decidingFigures_; }
  QTreeWidget* windings() const { return windings_; }
  QLabel* buildNotes() const { return buildNotes_; }
  QTreeWidget* tests() const { return tests_; }
  // What the build tab says instead of the windings and the tests; empty when they are shown.
  QString buildEmptyText() const;
  // The length of each winding's leads, "Выводы, мм", and the tape's thickness, "Лента, мм".
  QLineEdit* leadLength() const { return leadLength_; }
  QLineEdit* tape() const { return tape_; }

 signals:
  // The engineer finished typing a capacitance the check takes, other than the one shown.
  void nodeCapacitanceChanged(double pF);
  // The same for the lead length or the tape: the settings with the value typed.
  void checkSettingsChanged(const impulsor::CheckSettings& settings);

 private:
  void fitToTable();
  // Enter or the focus leaving the edit: the typed capacitance is taken or refused.
  void applyNodeCapacitance();
  void showNodeCapacitance();
  // The same for the lead length and the tape: the edit and its key in kSettingKeys.
  void applySetting(QLineEdit* edit, std::string_view key);
  void showSetting(QLineEdit* edit, std::string_view key);

  MessageBoxes& boxes_;
  CheckSettings settings_;  // those of the check shown
  // The labels and headings retranslate gives their texts.
  QLabel* capacitanceLabel_;
  QLabel* leadLabel_;
  QLabel* tapeLabel_;
  QLabel* windingsHeading_;
  QLabel* testsHeading_;
  bool refusing_ = false;   // while the box that refuses a capacitance is open
  QLineEdit* capacitance_;
  QLabel* summary_;
  QTabWidget* tabs_;
  QStackedWidget* page_;
  QTreeWidget* table_;
  QLabel* empty_;
  QPlainTextEdit* methods_;
  QStackedWidget* comparisonPage_;
  QWidget* compared_;  // the summary line over the comparison
  QLabel* comparisonSummary_;
  QTreeWidget* comparison_;
  QLabel* comparisonEmpty_;
  QLineEdit* leadLength_;
  QLineEdit* tape_;
  QLabel* buildVerdict_;
  QLabel* decidingFigures_;
  QWidget* build_;  // the windings, their notes and the tests
  QTreeWidget* windings_;
  QLabel* buildNotes_;
  QTreeWidget* tests_;
  QLabel* buildEmpty_;
  bool fitted_ = false;
};

}  // namespace impulsor::ui
