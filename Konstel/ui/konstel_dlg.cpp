/*
 * Builds the launcher's main window: a fixed-size dialog with a one-entry menu, a painted blue
 * backdrop, two group frames, and a picture button with a caption for each row of the program
 * table. The constructor must run buildMenu before buildClientArea, because the vertical layout
 * that receives the backdrop is created in buildMenu. findPrograms then resolves each row's
 * location once. A click passes its row index to launchProgram, which either starts the program
 * from root_ or hands a warning to the notifier. Enter is swallowed so that it neither closes the
 * window nor presses a button.
 */
#include "konstel_dlg.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "about_dlg.h"
#include "detached_process.h"
#include "dialog_units.h"
#include "group_frame.h"
#include "launch_messages.h"
#include "picture_button.h"
#include "pictures.h"
#include "program_table.h"
#include "translation.h"

namespace konstel {
namespace {

using impulsor::i18n::N_;
using impulsor::i18n::translate;

// Also set below as the backdrop palette's Window colour. The tests compare pixels against exactly
// these components, so changing them breaks the colour checks.
const QColor kBackground(8, 70, 162);
const QColor kCaptionText(255, 255, 255);
const QColor kTipBackground(255, 240, 160);
// Tooltips stay up for 30 s; the width is passed to each CPictureButton as it is.
constexpr int kTipDuration_ms = 30000;
constexpr int kTipMaxWidth_px = 350;

enum class Group { Transformers, Chokes };

// One button per row of the program table; names come from kProgramNames in the same order.
struct ButtonRow {
  Group group;
  QPoint position_du;
  const char* picture;
  const char* tooltip;  // UTF-8, Russian; shown through translate()
};

// Sized by kProgramCount, so a missing or extra row fails to compile. The row index is shared with
// kProgramNames and paths_, and the click handler captures it, so the order here decides which
// program each button starts.
const std::array<ButtonRow, kProgramCount> kButtonRows = {{
    {Group::Transformers,
     {160, 16},
     ":/pictures/pushpull.svg",
     N_("Программа расчета импульсного трансформатора двухтактного преобразователя.\n"
        "Топологии: пуш-пулл, полумост, полный мост.")},
    {Group::Transformers,
     {290, 16},
     ":/pictures/forward.svg",
     N_("Программа расчета трансформатора однотактного прямоходового преобразователя.")},
    {Group::Transformers,
     {420, 16},
     ":/pictures/flyback.svg",
     N_("Программа расчета трансформатора обратноходового преобразователя.")},
    {Group::Chokes,
     {30, 104},
     ":/pictures/outputchoke.svg",
     N_("Программа расчета выходного дросселя")},
    {Group::Chokes,
     {160, 104},
     ":/pictures/magamp.svg",
     N_("Программа расчета дросселя магнитного усилителя.")},
    {Group::Chokes,
     {290, 104},
     ":/pictures/pfc.svg",
     N_("Программа расчета дросселя для корректора коэффициента мощности.")},
    {Group::Chokes,
     {420, 104},
     ":/pictures/bead.svg",
     N_("Программа расчета помехоподавляющего дросселя.")},
    {Group::Chokes,
     {550, 104},
     ":/pictures/cmchoke.svg",
     N_("Программа расчета дросселя синфазного фильтра.")},
}};

// In dialog units, converted to pixels from the dialog font. A caption sits under its button, from
// y + 56 to y + 64, with the button's left edge and nearly its width.
constexpr QSize kButton_du{100, 56};
constexpr QSize kCaption_du{99, 8};
constexpr QSize kClient_du{680, 288};

// Passes the length explicitly, so the view need not be null-terminated.
QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The client area: the blue background with the pictures painted on it, under the controls.
class CBackdrop : public QWidget {
 public:
  // Pictures are rendered once, at the device pixel ratio the widget has at construction; painting
  // only blits them, in list order, so later pictures lie over earlier ones.
  explicit CBackdrop(QWidget* parent) : QWidget(parent) {
    for (const PlacedPicture& placed : {kLogo, kWebStrip, kFeedbackNote, kBanner}) {
      pictures_.push_back({placed.position_px,
                           renderPicture(placed.resource, placed.size_px, devicePixelRatioF())});
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    for (const auto& [position, pixmap] : pictures_) painter.drawPixmap(position, pixmap);
  }

 private:
  std::vector<std::pair<QPoint, QPixmap>> pictures_;
};

// `title` is the Russian original: it names the group for the tests in either language.
QGroupBox* addGroup(QWidget* parent, const char* title, const QRect& geometry) {
  // The frame shows the translation, while its object name keeps the untranslated key.
  auto* group = new CGroupFrame(QString::fromUtf8(translate(title)), parent);
  group->setObjectName(QString::fromUtf8(title));
  group->setGeometry(geometry);
  return group;
}

}  // namespace

// A null notifier falls back to message boxes; tests inject a recorder here.
CKonstelDlg::CKonstelDlg(std::filesystem::path programsRoot,
                         std::unique_ptr<CUserNotifier> notifier, QWidget* parent)
    : QDialog(parent),
      root_(std::move(programsRoot)),
      notifier_(notifier ? std::move(notifier) : std::make_unique<CMessageBoxNotifier>()) {
  setObjectName(QStringLiteral("konstel"));
  setWindowTitle(title());
  setWindowIcon(appIcon());
  // No maximize button, since the layout fixes the size.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(chooseDialogFont(font()));

  // QToolTip's palette is application-wide, so every tooltip in the process gets the pale yellow
  // background.
  QPalette tipPalette = QToolTip::palette();
  tipPalette.setColor(QPalette::ToolTipBase, kTipBackground);
  tipPalette.setColor(QPalette::ToolTipText, Qt::black);
  QToolTip::setPalette(tipPalette);

  buildMenu();
  buildClientArea();
  // Looked up once; a program removed later is only noticed when its launch fails.
  paths_ = findPrograms(root_);
}

CKonstelDlg::~CKonstelDlg() = default;

QString CKonstelDlg::title() {
  return QString::fromUtf8(
      translate("Дизайн-центр. Расчеты электромагнитных компонентов на основе магнитопроводов "
                "производства ПАО Велиранд"));
}

void CKonstelDlg::buildMenu() {
  auto* menuBar = new QMenuBar(this);
  aboutAction_ = menuBar->addAction(QString::fromUtf8(translate("О программе...")));
  connect(aboutAction_, &QAction::triggered, this, &CKonstelDlg::showAbout);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menuBar);
  // SetFixedSize sizes the dialog to the menu plus the fixed-size client, so the window cannot be
  // resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CKonstelDlg::buildClientArea() {
  // Built after the constructor set the dialog font, so all geometry follows the chosen font.
  const DialogUnits du(fontMetrics());
  auto* client = new CBackdrop(this);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(du.size(kClient_du.width(), kClient_du.height()));
  QPalette captions = client->palette();
  captions.setColor(QPalette::Window, kBackground);
  captions.setColor(QPalette::WindowText, kCaptionText);
  client->setPalette(captions);
  layout()->addWidget(client);

  // Groups first, so the buttons and captions lie above their frames.
  addGroup(client, N_("Программы для расчета трансформаторов"), du.rect(138, 3, 404, 83));
  // Worked check: the transformers frame spans x 138..542 and its rightmost button 420..520;
  // captions end at y 16+64=80 inside 3+83=86. The chokes frame spans 8..672 around buttons
  // 30..650, and captions end at 168 inside 174.
  addGroup(client, N_("Программы для расчета дросселей"), du.rect(8, 91, 664, 83));

  for (std::size_t row = 0; row < kProgramCount; ++row) {
    const ButtonRow& buttonRow = kButtonRows[row];
    const QString name = fromUtf8(kProgramNames[row]);
    const QPoint at = buttonRow.position_du;

    auto* button =
        new CPictureButton(renderPicture(buttonRow.picture, kButtonPicture_px, devicePixelRatioF()),
                           kTipMaxWidth_px, client);
    // Object and accessible names are the untranslated program name, so lookups by name work in
    // either language.
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->setToolTip(QString::fromUtf8(translate(buttonRow.tooltip)));
    button->setToolTipDuration(kTipDuration_ms);
    button->setGeometry(du.rect(at.x(), at.y(), kButton_du.width(), kButton_du.height()));
    // Row is captured by value; with this as context, the connection dies with the dialog.
    connect(button, &QAbstractButton::clicked, this, [this, row] { launchProgram(row); });

    auto* caption = new QLabel(name, client);
    caption->setObjectName(QStringLiteral("caption ") + name);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(
        du.rect(at.x(), at.y() + kButton_du.height(), kCaption_du.width(), kCaption_du.height()));
  }
}

// at() checks the index; rows only come from buttons below kProgramCount.
void CKonstelDlg::launchProgram(std::size_t row) {
  const std::optional<ProgramLocation>& location = paths_.at(row);
  if (!location) {
    notifier_->warn(this, warningCaption(), missingProgramText());
    return;
  }
  // Qualified to reach the free function, since the bare name resolves to this member.
  const LaunchResult result = konstel::launchProgram(root_, *location);
  if (!result.started()) {
    notifier_->warn(this, warningCaption(),
                    launchFailureText(kProgramNames[row], *location, result));
  }
}

void CKonstelDlg::showAbout() {
  CAboutDlg about(this);
  // Modal: blocks here until the About box closes, then it is destroyed with the stack frame.
  about.exec();
}

void CKonstelDlg::keyPressEvent(QKeyEvent* event) {
  // Enter neither closes the window nor presses the focused button.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  // Every other key, Escape included, keeps QDialog's handling, which rejects the dialog on
  // Escape.
  QDialog::keyPressEvent(event);
}

}  // namespace konstel
