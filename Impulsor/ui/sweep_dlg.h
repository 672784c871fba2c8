// The sweep window "Зависимость": one input of the main window walked over a range, a chosen
// action at every point, and the chosen results against the input as a plot and a table. The
// sweep runs in a worker thread on a copy of the main window's state, so the window stays
// responsive and can stop it; the sweep module computes every point (design_sweep.h), the window
// only asks and shows. A row of the table, or a point of the plot, loads that design into the
// main window: its value with the request that produced it, on the main window's inputs as the
// sweep started from them. The table saves as CSV.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design.h"
#include "design_sweep.h"

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;
class QThread;

namespace impulsor::ui {

class SweepTableModel;

class CSweepDlg final : public QWidget {
  Q_OBJECT

 public:
  // What every point runs once its value is typed, as the main window's buttons do; the refined
  // design, like the automatic one, chooses its core on the series.
  enum PointAction { kAutomaticSelection, kRecalculateCore, kOptimization, kRefine };
  // Fixed table columns before the chosen results.
  enum TableColumn { kValueColumn, kStatusColumn, kMessageColumn, kFirstResultColumn };
  // How many divisions of the range the window proposes, and how far either side of the value.
  static constexpr int kProposedSteps = 20;
  static constexpr double kProposedSpan = 0.5;
  // Lines of text the state line under the buttons shows.
  static constexpr int kStateLines = 4;

  // The main window's state as typed, read when a sweep starts and when a range is proposed.
  using StartState = std::function<const ImpulsorSession&()>;
  // Runs an action on the main window's session and shows the outcome there.
  using Perform = std::function<void(const std::function<void(ImpulsorSession&)>&)>;

  // What the sweep shown was run from, kept with its rows: a row loads with this request and
  // action onto these inputs, whatever the controls or the main window hold since.
  // The main window's inputs, series and core as the sweep started, and what it ran.
  struct Origin : SweepStart {
    SweepRequest request;
    PointAction action = kAutomaticSelection;
    QString title;  // of its input, with the unit
  };

  CSweepDlg(StartState start, Perform perform, QWidget* parent = nullptr);
  ~CSweepDlg() override;

  // The window's texts in the language of the moment: title, labels, buttons, the lists' entries
  // (the choices kept), the table's headers, the plot and the state line. The rows' messages
  // stay as the sweep computed them.
  void retranslate();

  // Proposes a range around the current value of the chosen input.
  void proposeRange();
  // "Рассчитать": false (and the reason shown) when the request cannot run.
  bool run();
  // "Отмена": the points already computed stay.
  void cancel();
  bool isRunning() const { return thread_ != nullptr; }
  // Shows rows computed elsewhere (a test's, a benchmark's) as "Рассчитать" would show them for
  // the request the controls hold, run from the main window's state now; false (and the reason
  // shown) while a sweep runs or when the request cannot run.
  bool showRows(SweepResult result);
  // Loads a row of the sweep shown into the main window: the inputs the sweep started from, the
  // row's value and the sweep's action. The state line names any input of the main window
  // changed since (since the sweep, or since the row loaded before) that the load replaced.
  void loadRow(int row);
  // The table as CSV into a file; an old file stays intact when the writing fails.
  bool saveCsv(const QString& path) const;

  const SweepResult& result() const { return result_; }
  const SweepRequest& request() const { return origin_.request; }
  const Origin& origin() const { return origin_; }
  QComboBox* inputChoice() const { return input_; }
  QLineEdit* fromEdit() const { return from_; }
  QLineEdit* toEdit() const { return to_; }
  QLineEdit* stepEdit() const { return step_; }
  // The results to compute, one checkable item per column of the sweep.
  QListWidget* resultList() const { return results_; }
  QComboBox* actionChoice() const { return action_; }
  QPushButton* runButton() const { return run_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* saveButton() const { return save_; }
  QProgressBar* progressBar() const { return progress_; }
  QLabel* stateLabel() const { return state_; }
  QTableView* table() const { return table_; }
  QChartView* chartView() const { return chart_; }

 signals:
  // A sweep ended: all of it, or as far as it got before "Отмена".
  void sweepFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Job;
  // What the state line says, made again in the language of the moment at every switch.
  using Words = std::function<QString()>;

  void layOut();
  void say(Words words);
  std::string chosenKey() const;
  QString chosenTitle() const;
  std::vector<std::string> chosenColumns() const;
  // The request from the controls, or the reason it cannot run.
  bool makeRequest(SweepRequest& request, Words& problem) const;
  // The same with the main window's state it runs from.
  bool makeOrigin(Origin& origin, Words& problem) const;
  // The origin of the request as asked, or nullopt after saying why it cannot run.
  std::optional<Origin> askedOrigin();
  void showSweep(Origin origin, SweepResult result);
  void setRunning(bool running);
  void showProgress(std::size_t done, std::size_t total);
  void finishSweep();
  // Puts the main window back on the sweep's start and loads the row's values there; the
  // reason when it cannot.
  void showResult();
  void showChart();
  void loadNearest(double value);
  void save();

  StartState start_;
  Perform perform_;

  QLabel* inputLabel_;
  QLabel* rangeLabel_;
  QLabel* fromLabel_;
  QLabel* toLabel_;
  QLabel* stepLabel_;
  QLabel* actionLabel_;
  QLabel* resultsLabel_;
  QComboBox* input_;
  QLineEdit* from_;
  QLineEdit* to_;
  QLineEdit* step_;
  QListWidget* results_;
  QComboBox* action_;
  QPushButton* run_;
  QPushButton* cancel_;
  QPushButton* save_;
  QProgressBar* progress_;
  QLabel* state_;
  Words stateWords_;
  QTableView* table_;
  QChartView* chart_;
  SweepTableModel* model_;

  std::shared_ptr<Job> job_;
  QThread* thread_ = nullptr;
  Origin origin_;  // of the sweep shown
  SweepResult result_;
  // The main window's inputs as the sweep started, or as the last row loaded left them: what
  // differs from them at a load was changed there by the engineer.
  DesignInputs known_;
};

}  // namespace impulsor::ui
