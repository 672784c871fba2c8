/*
 * Sets up one offscreen application for the whole test program and gives the main-window tests
 * their tools. The test environment builds the application before any test runs. ScriptedBoxes
 * stands in for message boxes: it records each box and answers from a queue. DataFolder gives each
 * test its own copy of the data's text files. ModalWatch answers a modal window from the event
 * loop while the call that opened it blocks. MainWindowTest builds the main window on that folder
 * and those boxes, then drives its controls by numeric id with real mouse and key events. open()
 * must come first, because every other helper reaches the window through window_.
 */
#include "gui_test_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "impulsor_app.h"
#include "impulsor_dlg.h"
#include "spin_button.h"

namespace impulsor::ui::test {

namespace {

namespace fs = std::filesystem;

// One application for the whole test program, on the offscreen platform unless told otherwise.
class Application final : public ::testing::Environment {
 public:
  // The platform has to be set before the application object exists, because Qt picks it at
  // construction; a platform already set in the environment is kept.
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<CImpulsorApp>(argc_, argv_);
    // The language menu takes its catalog from the build, as the English tests do.
    setLocaleFolder(IMPULSOR_TEST_LOCALE_DIR);
  }
  void TearDown() override { app_.reset(); }

 private:
  // These are members, not locals, so that they outlive app_, which is built from them.
  int argc_ = 1;
  char name_[16] = "impulsor_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<CImpulsorApp> app_;
};

// Registered during static initialisation so it runs before any test; gtest owns the environment
// from here on.
[[maybe_unused]] const auto* const kApplication =
    ::testing::AddGlobalTestEnvironment(new Application);

}  // namespace

// Each box is recorded, and answers are used first in, first out; once the queue is empty every
// box answers Ok. For example, with answers {Cancel}, two boxes get Cancel and then Ok.
MessageAnswer ScriptedBoxes::show(std::string_view text, std::string_view caption,
                                  MessageButtons buttons) {
  shown.push_back({std::string(caption), std::string(text), buttons});
  if (answers.empty()) return MessageAnswer::Ok;
  const MessageAnswer answer = answers.front();
  answers.pop_front();
  return answer;
}

// Only regular files ending in .txt are copied; copy_file with default options throws if the
// target already exists.
DataFolder::DataFolder() {
  for (const auto& entry : fs::directory_iterator(IMPULSOR_DATA_DIR)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt")
      fs::copy_file(entry.path(), path() / entry.path().filename());
  }
}

bool DataFolder::exists(const std::string& name) const { return fs::exists(path() / name); }
void DataFolder::remove(const std::string& name) const { fs::remove(path() / name); }

// Processes events between polls, so the window can keep working while the test waits; returns
// false if the condition is still false at the timeout.
bool waitFor(const std::function<bool()>& condition, int timeout_ms) {
  return QTest::qWaitFor(condition, timeout_ms);
}

// A modal's exec() blocks the test, so the answer has to come from this timer, which polls the
// event loop every 10 ms.
ModalWatch::ModalWatch(std::function<void(QWidget&)> answer)
    : timer_(std::make_unique<QTimer>()), answered_(std::make_shared<bool>(false)) {
  timer_->setInterval(10);
  QTimer* timer = timer_.get();
  QObject::connect(timer, &QTimer::timeout, [timer, answer, answered = answered_] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    // Stopped before answering, so a modal is answered only once even when the answer itself spins
    // the event loop.
    timer->stop();
    *answered = true;
    answer(*modal);
    // If the answer left the modal open, it is rejected or closed so the blocked call can return
    // and the test goes on.
    if (modal->isVisible()) {
      if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
      } else {
        modal->close();
      }
    }
  });
  timer_->start();
}

ModalWatch::~ModalWatch() { timer_->stop(); }

// Fails the test if a box or picker is still open, since it would be answered in the next test.
void MainWindowTest::TearDown() {
  if (window_) window_->hide();
  window_.reset();
  // Nothing may stay open for the next test.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Messages go to `boxes`, and files come from `folder`. EXPECT rather than ASSERT lets the window
// be returned even when start-up is slow.
CImpulsorDlg& MainWindowTest::open() {
  window_ = std::make_unique<CImpulsorDlg>(folder.path(), &boxes);
  window_->show();
  window_->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  EXPECT_TRUE(waitFor([this] { return window_->isStartUpComplete(); }));
  return *window_;
}

// Afterwards window_ is null, so no helper may be used until open() is called again.
void MainWindowTest::closeWindow() {
  window_->hide();
  window_.reset();
}

// Tries the line edit, then the label, then the combo box; any other control adds a failure and
// yields an empty string.
QString MainWindowTest::shown(int id) const {
  QWidget* control = window_->item(id);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
  ADD_FAILURE() << "no control " << id;
  return {};
}

bool MainWindowTest::enabled(int id) const { return window_->item(id)->isEnabled(); }

bool MainWindowTest::checked(int id) const {
  return window_->item<QAbstractButton>(id)->isChecked();
}

// A real click at the centre, so the button's own press and release handling runs. An ASSERT here
// only ends this helper, not the test.
void MainWindowTest::click(int id) {
  auto* button = window_->item<QAbstractButton>(id);
  ASSERT_NE(button, nullptr) << id;
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Ctrl+A selects everything so the keys replace it: "100" retyped as "5" leaves "5". Empty text is
// cleared with Delete.
void MainWindowTest::retype(int id, const QString& text) {
  auto* edit = window_->item<QLineEdit>(id);
  ASSERT_NE(edit, nullptr) << id;
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Delete);
  } else {
    QTest::keyClicks(edit, text);
  }
}

void MainWindowTest::pressEnter(int id) { QTest::keyClick(window_->item(id), Qt::Key_Return); }

// The row is clicked in the popup's own list. scrollTo brings the row into the viewport first, so
// its rectangle can be hit.
void MainWindowTest::choose(int id, int index) {
  auto* combo = window_->item<QComboBox>(id);
  ASSERT_NE(combo, nullptr) << id;
  combo->showPopup();
  QAbstractItemView* list = combo->view();
  ASSERT_TRUE(waitFor([list] { return list->isVisible(); }));
  const QModelIndex entry = list->model()->index(index, 0);
  list->scrollTo(entry);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
  if (list->isVisible()) combo->hidePopup();
}

// A positive direction clicks the up arrow; zero or a negative value clicks the down arrow.
void MainWindowTest::step(int spinId, int direction) {
  auto* spin = window_->item<CSpinButton>(spinId);
  ASSERT_NE(spin, nullptr) << spinId;
  QToolButton* arrow = direction > 0 ? spin->upButton() : spin->downButton();
  QTest::mouseClick(arrow, Qt::LeftButton, {}, arrow->rect().center());
}

QStringList MainWindowTest::items(int id) const {
  QStringList names;
  auto* combo = window_->item<QComboBox>(id);
  for (int i = 0; i < combo->count(); ++i) names << combo->itemText(i);
  return names;
}

// Climbs from the focused widget to the first one whose object name parses as an integer; an
// unnamed child of control "1004" gives 1004, and no such widget gives 0.
int MainWindowTest::focusedId() const {
  // The window's own focus, which it keeps while a picker or box over it is active.
  for (QWidget* w = window_->focusWidget(); w; w = w->parentWidget()) {
    bool isNumber = false;
    const int id = w->objectName().toInt(&isNumber);
    if (isNumber) return id;
  }
  return 0;
}

}  // namespace impulsor::ui::test
