// How the session shows a message box and hears the answer. The window shows a modal box,
// the command line prints it, the tests answer it.
#pragma once

#include <string_view>

#include "translation.h"

// The captions of the boxes (UTF-8): every warning, the engine's messages among them, is shown
// under kWarning; a help file that cannot be read, under kError. Written in Russian; shown as
// translate(kWarning), in the program's language.
namespace impulsor::msg {

inline constexpr const char* kWarning = i18n::N_("Внимание!");
inline constexpr const char* kError = i18n::N_("Ошибка!");

}  // namespace impulsor::msg

namespace impulsor {

enum class MessageButtons { Ok, OkCancel };
enum class MessageAnswer { Ok, Cancel };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual MessageAnswer show(std::string_view text, std::string_view caption,
                             MessageButtons buttons) = 0;
};

// What the window does when the session asks it to show the stored texts again.
class SessionView {
 public:
  virtual ~SessionView() = default;
  virtual void refresh() = 0;
};

}  // namespace impulsor
