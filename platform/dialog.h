// Dialogs built from the templates, modal or modeless, with their controls.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "transfer.h"

class QDialog;
class QWidget;
class TWindow;
class TControl;
class DialogWidget;

enum class TransferDirection { SetData, GetData };

// A connection from a control's signal to a handler of the control's object,
// cut when the object goes or connects again: a modeless window may outlive
// the object, and the object may outlive its window. Holds the way to cut it,
// so that the headers of this layer name no type of Qt.
class SignalLink {
 public:
  SignalLink() = default;
  ~SignalLink() { Cut(); }
  SignalLink(const SignalLink&) = delete;
  SignalLink& operator=(const SignalLink&) = delete;
  void Hold(std::function<void()> cut) {
    Cut();
    cut_ = std::move(cut);
  }
  void Cut() {
    if (cut_) cut_();
    cut_ = nullptr;
  }

 private:
  std::function<void()> cut_;
};

class TDialog {
 public:
  TDialog(TWindow* parent, int resId);
  virtual ~TDialog();
  TDialog(const TDialog&) = delete;
  TDialog& operator=(const TDialog&) = delete;

  // Modal: runs until OK, Cancel, Esc or the close box; returns IDOK or IDCANCEL.
  int Execute();

  // Modeless: creates and shows the window; the object outlives its window,
  // which can be created again, in the place where the last one stood.
  bool Create();
  // The same, shown below the owner's clear area (else beside it) without
  // taking the activation from the window that has it.
  bool CreateBelow();
  bool IsWindow() const { return widget_ != nullptr; }
  // Closes the window if CanClose allows it; true when it is gone.
  bool CloseWindow();
  // Removes the window without asking CanClose.
  void Destroy();
  // A modeless window that covers its owner's clear area (the board grew
  // under it) moves beside it.
  void KeepClearOfOwner();

  // Overridable behaviour
  virtual void SetupWindow();  // copies the transfer buffer into the controls
  virtual bool CanClose() { return true; }

  template <class Buffer>
  void SetTransferBuffer(Buffer& buffer) { transfer_ = buffer.Fields(); }
  void TransferData(TransferDirection direction);

  // Controls by id, whether or not an object stands for them.
  QWidget* Control(int id) const;
  void SetControlText(int id, const char* text);
  std::string GetControlText(int id) const;
  void SetCheck(int id, std::uint16_t state);
  std::uint16_t GetCheck(int id) const;
  // A control that is not enabled shows so and takes no input.
  void EnableControl(int id, bool enabled);
  // Gives the control the focus, with the dialog brought to the front as the
  // active window; an edit's text is selected, so typing replaces it.
  void FocusControl(int id);
  // Check boxes that tell one choice between them: ticking one unticks the
  // others, and clicking the ticked one leaves it ticked. Holds for every
  // creation of the window.
  void GroupCheckBoxes(std::initializer_list<int> ids) { groups_.emplace_back(ids); }

  int TemplateId() const { return resId_; }
  TWindow* Parent() const { return parent_; }
  QDialog* Widget() const;

  // The handlers behind the standard buttons and keys.
  void CmOk();
  void CmCancel();
  // A push button with this id was pressed.
  void ButtonPressed(int id);

 protected:
  // The button table: control id to member function.
  template <class D>
  void DefineButtons(std::initializer_list<std::pair<int, void (D::*)()>> table) {
    for (const auto& entry : table) {
      auto handler = entry.second;
      buttons_[entry.first] = [this, handler] { (static_cast<D*>(this)->*handler)(); };
    }
  }

 private:
  friend class TControl;
  void BuildWindow(bool modal);
  void EndDialog(int result);

  TWindow* parent_;
  int resId_;
  bool modal_ = false;
  bool ended_ = false;
  int result_ = 0;
  DialogWidget* widget_ = nullptr;
  bool placed_ = false;  // a modeless window stood at placeX_, placeY_
  int placeX_ = 0;
  int placeY_ = 0;
  std::vector<TControl*> controls_;  // in creation order
  TransferLayout transfer_;
  std::map<int, std::function<void()>> buttons_;
  std::vector<std::vector<int>> groups_;
};

// A control object stands for the control with its id in its dialog's window.
class TControl {
 public:
  TControl(TDialog* parent, int id);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  int GetId() const { return id_; }
  void DisableTransfer() { transfers_ = false; }
  bool Transfers() const { return transfers_; }
  QWidget* Widget() const;
  // Gives the control the keyboard focus, with its dialog the active window;
  // an edit's text is selected, so typing replaces it.
  void SetFocus();
  // The control is made large enough to show this text whole and, for a list
  // box, this many lines of it; the dialog grows to hold it.
  void ShowWhole(const char* widest, int lines = 0) {
    widest_ = widest != nullptr ? widest : "";
    lines_ = lines;
  }
  const std::string& Widest() const { return widest_; }
  int Lines() const { return lines_; }

  // Called when the window has been built, to apply the object's settings.
  virtual void Attach() {}
  // Exchanges with one field; false when the field is of another kind.
  virtual bool Transfer(const TransferField& field, TransferDirection direction) = 0;

 protected:
  friend class TDialog;
  TDialog* dialog_;

 private:
  int id_;
  bool transfers_ = true;
  std::string widest_;
  int lines_ = 0;
};

class TEdit : public TControl {
 public:
  // textLimit counts the terminator: the edit holds textLimit - 1 characters.
  TEdit(TDialog* parent, int id, int textLimit);
  void SetText(const char* text);
  std::string GetText() const;
  // Copies at most size - 1 characters and the terminator; returns the length.
  int GetText(char* buffer, int size) const;
  // A read-only edit shows its text and takes no typing.
  void SetReadOnly(bool readOnly);
  void Attach() override;
  bool Transfer(const TransferField& field, TransferDirection direction) override;

 private:
  int textLimit_;
  bool readOnly_ = false;
};

class TListBox : public TControl {
 public:
  TListBox(TDialog* parent, int id) : TControl(parent, id) {}
  int AddString(const char* text);
  void ClearList();
  int GetCount() const;
  std::string GetString(int index) const;
  int GetSelIndex() const;
  void SetSelIndex(int index);
  // Called when the chosen line changes, by the keyboard, a click or SetSelIndex.
  void OnSelect(std::function<void()> selected) { selected_ = std::move(selected); }
  // Called when a line is double-clicked, or Enter is pressed on it.
  void OnActivate(std::function<void()> activated) { activated_ = std::move(activated); }
  // Shows these lines, the chosen line kept where it is.
  void SetStrings(const std::vector<std::string>& lines);
  void Attach() override;
  ~TListBox() override;
  bool Transfer(const TransferField& field, TransferDirection direction) override;

 private:
  std::function<void()> selected_;
  std::function<void()> activated_;
  SignalLink connection_;
  SignalLink activation_;
};

class TCheckBox : public TControl {
 public:
  TCheckBox(TDialog* parent, int id) : TControl(parent, id) {}
  void Check() { SetCheck(BF_CHECKED_STATE); }
  void Uncheck() { SetCheck(0); }
  void SetCheck(std::uint16_t state);
  std::uint16_t GetCheck() const;
  bool Transfer(const TransferField& field, TransferDirection direction) override;

 private:
  static constexpr std::uint16_t BF_CHECKED_STATE = 1;
};

class TRadioButton : public TCheckBox {
 public:
  using TCheckBox::TCheckBox;
};

// Copies src into a character array of size characters, cut to fit.
void CopyToField(char* dst, int size, const std::string& src);
