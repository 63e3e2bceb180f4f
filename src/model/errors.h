#pragma once
// The errors a factory's drawing round can raise. The cycle driver catches
// them per round, shows "<kind text> exception in factory (<name>). Factory
// will be disabled." and shuts the factory down. Divisions and conversions are
// checked and thrown as these, never left to a hardware trap.

#include <stdexcept>
#include <string>

namespace vm {

enum class ErrorKind {
  Conversion,
  DivideByZero,
  RangeCheck,
  IntegerOverflow,
  InvalidFloat,
  InvalidInstruction,
  GeneralProtection,
  StackFault,
  PageFault,
  FloatDivideByZero,
  FloatOverflow,
  FloatUnderflow,
  FileOpen,
  FileCreate,
  FileRead,
  FileWrite,
  InvalidImage,
  InvalidPointer,
  // Not an arithmetic or file kind: our own bound on runaway work (for example
  // a turtle program that would run for hours). Its text is the detail.
  WorkLimit,
};

// The text that names the kind in the message box.
inline const char* ErrorKindText(ErrorKind k) {
  switch (k) {
    case ErrorKind::Conversion:
      return "Converting floating point";
    case ErrorKind::DivideByZero:
      return "Divide by zero";
    case ErrorKind::RangeCheck:
      return "Number or expression out of range";
    case ErrorKind::IntegerOverflow:
      return "Integer overfowed";
    case ErrorKind::InvalidFloat:
      return "Undefined processer instruction";
    case ErrorKind::InvalidInstruction:
      return "Undefined processer instruction";
    case ErrorKind::GeneralProtection:
      return "General Protection Fault";
    case ErrorKind::StackFault:
      return "Stack Fault";
    case ErrorKind::PageFault:
      return "Page Fault";
    case ErrorKind::FloatDivideByZero:
      return "Divide by zero";
    case ErrorKind::FloatOverflow:
      return "Floating-point overflowed";
    case ErrorKind::FloatUnderflow:
      return "Floating-point underflow";
    case ErrorKind::FileOpen:
      return "Opening file";
    case ErrorKind::FileCreate:
      return "Creating file";
    case ErrorKind::FileRead:
      return "Reading file";
    case ErrorKind::FileWrite:
      return "Writting file";
    case ErrorKind::InvalidImage:
      return "Invalid image file";
    case ErrorKind::InvalidPointer:
      return "Invalid pointer";
    case ErrorKind::WorkLimit:
      return "Work limit";
  }
  return "Unknown";
}

// An error raised inside a drawing round. detail is what happened (a file
// name, the run-time library's text); the message box shows the kind's text.
class FactoryError : public std::runtime_error {
 public:
  FactoryError(ErrorKind kind, const std::string& detail = {})
      : std::runtime_error(detail.empty() ? ErrorKindText(kind) : detail), kind_(kind) {}
  // A picture of the "Bitmap" draw type that cannot be opened: the message
  // box is the kind's as for every error, with the file and the reason
  // shown beside it.
  static FactoryError Picture(ErrorKind kind, const std::string& file, const std::string& reason) {
    FactoryError e(kind, file + ": " + reason);
    e.picture_ = file;
    e.reason_ = reason;
    return e;
  }
  ErrorKind kind() const { return kind_; }
  // The first part of the message box: the kind's text, or for our own
  // work limit the detail itself.
  std::string KindText() const { return kind_ == ErrorKind::WorkLimit ? what() : ErrorKindText(kind_); }
  // The picture's file and the reason, for a Picture error; empty otherwise.
  const std::string& picture() const { return picture_; }
  const std::string& reason() const { return reason_; }

 private:
  ErrorKind kind_;
  std::string picture_, reason_;
};

}  // namespace vm
