// The design program's application: its style (tips appear 100 ms after the mouse rests),
// Russian texts in the standard boxes, the program icon, and the main window shown until it
// closes.
#pragma once

#include <QApplication>
#include <QString>
#include <filesystem>

namespace impulsor::ui {

// Said on stderr, and the program ends with 1, when no window can be opened.
inline constexpr const char* kNoDisplay =
    "Impulsor: окно программы открыть нельзя — нет доступного дисплея (DISPLAY, "
    "WAYLAND_DISPLAY); расчет без окна выполняет программа impulsor-cli.";

// Whether the window has somewhere to appear: a display (DISPLAY, WAYLAND_DISPLAY) or a platform
// named by QT_QPA_PLATFORM or "-platform". Asked before the application exists, because
// without one the toolkit ends the program with its own error.
bool hasWindowPlatform(int argc, char** argv);

class CImpulsorApp : public QApplication {
  Q_OBJECT

 public:
  CImpulsorApp(int& argc, char** argv);

  // Shows the main window on the working folder until it closes. With a screenshot path the
  // window is drawn into that PNG file once its start-up design is shown, and closed.
  int run(const std::filesystem::path& folder, const QString& screenshotPath = {});
};

}  // namespace impulsor::ui
