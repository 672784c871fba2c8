// The whole design program without its window: everything the main window holds (inputs,
// catalog, working values, result texts, tooltip, spin positions, red marks, enabled edits,
// the series and core lists) and one operation per user action. The window and the command
// line drive this object and show what it holds; neither computes anything itself.
//
// The view copies what the user typed into inputs() before an action (the Supply DC action
// needs the supply mode as it was before the click, so setevoe is left alone for it) and shows
// the stored texts after it; the session asks for a refresh where a computation shows partial
// results before a message.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <memory>

#include "core_catalog.h"
#include "design.h"
#include "design_document.h"
#include "design_inputs.h"
#include "design_presenter.h"
#include "design_results.h"
#include "build_sheet.h"
#include "mas_export.h"
#include "spice_simulation.h"
#include "engineering_check.h"
#include "language.h"
#include "message_boxes.h"
#include "wire_table.h"

namespace impulsor {

class ImpulsorSession {
 public:
  // folder: the program's working folder (series files, design files, Impulsor.ini).
  ImpulsorSession(std::filesystem::path folder, MessageBoxes& boxes);
  // A copy of start's whole state (inputs, catalog, design, working values) that shows its
  // messages in its own boxes and has no view: a sweep runs each point on one. Its status is
  // only that of the actions it runs.
  ImpulsorSession(const ImpulsorSession& start, MessageBoxes& boxes);

  void setView(SessionView* view) { view_ = view; }
  // Every formula step by step as written (the reference the fast path is checked against).
  void setPlainEvaluation(bool plain) { plainEvaluation_ = plain; }

  // Window initialization: settings (when readSettings), series list, series, winding order,
  // enabled edits. Then, on the first timer tick, the remembered core and the optimization.
  void startUp(bool readSettings = true);
  void completeStartUp();

  // The design as the engineer has it open.
  const DesignDocument& document() const { return doc_; }

  // What the window shows.
  DesignInputs& inputs() { return doc_.inputs; }
  const DesignInputs& inputs() const { return doc_.inputs; }
  const DesignResults& results() const {
    present();
    return results_;
  }
  // The last design as numbers, as far as it is known.
  const Design& design() const { return doc_.design; }
  // What the last computation left for the window and the next one.
  const Carry& carry() const { return doc_.carry; }
  // The counts the last optimization read, shown as typed in its design.
  const TypedCounts& typedCounts() const { return doc_.typed; }
  // The messages the last computation showed, in order (UTF-8).
  std::vector<std::string> messages() const;
  // The engineering check of design() with the series' material and checkSettings(), made when
  // it is read.
  const EngineeringCheck& check() const;
  // What the engineer sets for the check beside the design: kept in Impulsor.ini, not in design
  // files, so loading a design leaves it as it is.
  const CheckSettings& checkSettings() const { return checkSettings_; }
  // The winding instructions and test values of design() with the check and checkSettings();
  // empty before the windings are laid.
  std::optional<BuildSheet> buildSheet() const;
  // The switch node's capacitance in pF, one acceptableNodeCapacitance takes (design_file.h);
  // the check is made again with it.
  void setNodeCapacitance(double pF);
  // Every setting at once, each within its range (kSettingKeys in design_file.h).
  void setCheckSettings(const CheckSettings& settings);
  const std::string& inductanceTooltip() const {
    present();
    return tooltip_;
  }
  const std::vector<int>& redMarks() const {
    present();
    return redMarks_;
  }
  const std::array<int, 4>& diameterSpins() const { return doc_.diameterSpins; }
  bool rdsEditEnabled() const { return doc_.inputs.rds == 1; }
  bool unasEditEnabled() const { return doc_.inputs.rds != 1; }
  const std::vector<std::string>& seriesList() const { return seriesList_; }
  int seriesSelection() const { return seriesSelection_; }
  std::vector<std::string> coreList() const { return coreNames(*doc_.series); }
  int coreSelection() const { return coreSelection_; }
  int currentCore() const {
    if (shownCore_) return *shownCore_;
    return doc_.series->empty() ? -1 : doc_.core;
  }
  const CoreCatalog& catalog() const { return *doc_.series; }
  std::optional<Status> lastStatus() const { return doc_.status; }
  const std::filesystem::path& folder() const { return folder_; }

  // Input fields: digits-only fields and the field the transistor kind disables.
  static bool isDigitsOnly(std::string_view key);
  // A design-file key's field as the engineer reads it in the messages, and the values a
  // computation accepts in it ("от 0.1 до 10000 В", "целое от 1 до 100"), in the program's
  // language.
  static const char* inputLabel(std::string_view key);
  static std::string inputRange(std::string_view key);
  bool isEditable(std::string_view key) const;

  // User actions.
  void inputEdited(std::string_view key);  // the edit rules of Iccm, ko and tdmax
  void clickSupplyDc();
  void clickSupplyAc();
  void clickBipolar();      // radio beside Unas
  void clickFieldEffect();  // radio beside Rds
  void chooseWindingOrder(int index);
  void chooseSeries(int index);
  void chooseCore(int index);
  void recalculateCurrentCore();
  void automaticSelection();
  void nextSize();
  void previousSize();
  void optimize();
  // "Уточненный расчет": the refined automatic design on the series, written back into the
  // optimization's fields (core, stack, turns, wires, strands, winding order) and designed by the
  // optimization from them, so "Старт оптимизации" gives the same figures again. Where no core
  // passes the check, the closest design, and a message naming what stops it.
  void refine();
  // After "Уточненный расчет", until the next computation: the classic automatic design of the
  // same inputs beside the refined one, each with its check, for the check window to compare.
  struct RefineComparison {
    Design classic, refined;
    EngineeringCheck classicCheck, refinedCheck;
    bool passes = false;  // the refined design passes the check
    int candidates = 0;   // designs the search made and checked
  };
  const std::optional<RefineComparison>& refineComparison() const { return refineComparison_; }
  // The circuit model of design() and its bench (spice_model.h), and the netlist written into
  // `file`: the transformer's subcircuit, or with `bench` the flyback around it. nullopt when
  // written, otherwise why not in the program's words. The last file written is named in the
  // report until the next computation.
  SpiceExport spiceModel() const;
  std::optional<std::string> exportSpice(const std::filesystem::path& file, bool bench,
                                         MagnetizingModel model);
  const std::optional<std::filesystem::path>& lastSpiceFile() const { return lastSpiceFile_; }
  // "Экспорт MAS...": design() as a document of the open MAS format (mas_export.h) on the series
  // in use, and its text written into `file` in UTF-8, whole or not at all. nullopt when written,
  // otherwise why not in the program's words.
  MasExport masModel() const;
  std::optional<std::string> exportMas(const std::filesystem::path& file) const;
  // The bench run by ngspice, kept beside the design until the next computation.
  const Simulation& simulateDesign(MagnetizingModel model);
  const std::optional<Simulation>& simulation() const { return simulation_; }
  // One arrow step (+1 up, -1 down) of spin 1098, 1099..1103, 1105, 1107 or 1109.
  void spinStep(int spinId, int direction);
  static bool isSpinButton(int id);
  // The range of the turns and strands spins; the diameter spins walk the wire table's rows.
  static constexpr int kCountSpinMin = 1, kCountSpinMax = 1000;
  static constexpr int kDiameterSpinMin = 0, kDiameterSpinMax = kLastWire;

  std::string proposedDesignFileName() const;
  // The name as the picker returned it; ".sav" is appended when it does not occur in it.
  bool saveDesign(const std::string& name);
  bool loadDesign(const std::string& name);
  // "Импорт MAS...": the magnetic and the operating points of a MAS document (mas_import.h) put
  // into the inputs, then the optimization as after loading a design file, then a message of
  // what could not be taken as the document has it. A document refused (not JSON, no toroid, no
  // windings, no operating point...) is said so, and nothing changes: false.
  bool importMas(const std::filesystem::path& file);
  // Exit writes Impulsor.ini (the inputs, the check's settings and the language chosen); false
  // (after a message) when it could not be written.
  bool exit();

  // The language the engineer chose in the window's menu, as Impulsor.ini keeps it: read at
  // start-up, written at exit; nothing while the program follows the environment's. Choosing one
  // (the process's language already switched) presents the results again in it.
  std::optional<i18n::Language> language() const { return language_; }
  void chooseLanguage(i18n::Language language);

 private:
  // Inputs read whole from a file become the session's: shown, their series and remembered core
  // taken, then optimized, as a design file's and a MAS document's are.
  void takeInputs(DesignInputs inputs);
  // Everything the session holds, the view and the boxes too; the public copy rebinds those.
  ImpulsorSession(const ImpulsorSession&) = default;
  ImpulsorSession& operator=(const ImpulsorSession&) = delete;

  void redraw();
  // A computation starts: what it shows and takes are its own.
  void beginComputation();
  // A message of the session itself (not of a design computation) in the computation's order.
  void say(Notice notice);
  // The inputs a computation of this kind starts from, or nullopt after showing the refused
  // computation and the reason.
  std::optional<ParsedInputs> acceptedInputs(DesignKind kind);
  // Runs the design function and takes its design, carry and events.
  std::optional<Status> run(DesignRequest request);
  // The automatic design of the core at `index` (the core list's choice or the next size).
  std::optional<Status> designOnCore(int index);
  // What the computation that just ran raised and showed, in order.
  void replay();
  void takeWrittenBack(const Design& design, const Carry& carry);
  void showScreen(const DesignScreen& screen);
  // The end of a computing action: its events, then the window.
  void finish();
  // The same for an action that gives a status: the status once the events are shown.
  void settle(std::optional<Status> status);
  void presentFrom(const Design& design, const Carry& carry) const;
  void warn(std::string_view text);

  bool loadSeriesNamed(const std::string& series);
  void selectRememberedCore();

  std::filesystem::path folder_;
  MessageBoxes* boxes_;
  SessionView* view_ = nullptr;

  DesignDocument doc_;
  CheckSettings checkSettings_;
  std::optional<i18n::Language> language_;
  std::optional<RefineComparison> refineComparison_;
  std::optional<std::filesystem::path> lastSpiceFile_;
  std::optional<Simulation> simulation_;
  bool plainEvaluation_ = false;
  // The last computation's events as the window replays them: each message in its words, each
  // point shown with its screen (kept only while a window shows them).
  struct ShownEvent {
    std::shared_ptr<const DesignScreen> screen;
    std::optional<std::string> message;
  };
  std::vector<ShownEvent> events_;
  // What the window shows of the design, made when it is read.
  void present() const;
  mutable bool presented_ = true;
  // Cleared wherever a computation starts or ends, as the design may have changed.
  mutable std::optional<EngineeringCheck> check_;
  std::size_t shownEvents_ = 0;
  // The core a screen being shown was designed on, while the computation's screens are shown.
  std::optional<int> shownCore_;
  mutable DesignResults results_;
  mutable std::string tooltip_;
  mutable std::optional<double> tooltipLmax_uH_;  // of the last pass that computed one
  mutable std::vector<int> redMarks_;
  mutable i18n::Language presentedIn_ = i18n::Language::Russian;  // the texts' language
  std::vector<std::string> seriesList_;
  int seriesSelection_ = -1;
  int coreSelection_ = -1;
};

}  // namespace impulsor
