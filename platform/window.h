// Windows: the base window with its command table and handlers, and the
// main frame that carries caption, menu, icon and client.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform.h"

class QWidget;
class QMainWindow;
class TDC;
struct TTextMetric;
class TFrameWindow;
class ClientWidget;

class TWindow {
 public:
  explicit TWindow(TWindow* parent = nullptr);
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // Overridable behaviour
  virtual int CanClose() { return 1; }
  virtual void Paint(TDC& dc, bool erase, const TRect& rect);
  virtual void EvLButtonDown(unsigned modKeys, TPoint point);
  virtual void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags);
  // The left button let go; a press and its release on the same point make a click.
  virtual void EvLButtonUp(unsigned modKeys, TPoint point);
  // The wheel turned over the window: steps of one notch, away from the user positive.
  virtual void EvMouseWheel(int notches, TPoint point);

  // The part of the client area that dialogs and help open beside rather
  // than over; empty (the default) for none.
  virtual TRect ClearArea() const { return TRect{}; }
  // The folder of the document in hand, where file dialogs start; empty for none.
  virtual std::string DocumentFolder() const { return std::string(); }

  // The metrics of the window's text font, as a paint's device context has them.
  void GetTextMetrics(TTextMetric& tm) const;

  // Runs the command's handler; false when the table has none.
  bool Command(int id);
  // Makes the window's text lines at least this many pixels high, keeping
  // the platform's font family.
  void SetMinimumLineHeight(int pixels);
  // The client area, from (0, 0) to its width and height.
  TRect GetClientRect() const;
  // The text of the frame's status line, below the client area. The line is
  // there while it has a text; a client that centres its picture on the
  // screen keeps it in place when the line comes or goes.
  void SetStatusText(const char* text);
  // Asks for the whole client area to be painted again.
  void Invalidate(bool erase = true);
  // Paints what was asked for at once, rather than when the events come.
  void UpdateWindow();
  // The least size of the client area, in pixels; the frame keeps room for it.
  void SetMinimumClientSize(int width, int height);
  // Asks the frame holding this window to close; the close consults CanClose.
  void CloseWindow(int retVal = 0);

  TWindow* Parent() const { return parent_; }
  QWidget* Widget() const;
  TFrameWindow* Frame() const { return frame_; }

 protected:
  // The command table: command id to member function.
  template <class W>
  struct CommandEntry {
    int id;
    std::function<void(W&)> call;
    CommandEntry(int commandId, void (W::*handler)())
        : id(commandId), call([handler](W& w) { (w.*handler)(); }) {}
    CommandEntry(int commandId, int (W::*handler)())
        : id(commandId), call([handler](W& w) { (w.*handler)(); }) {}
  };
  template <class W>
  void DefineCommands(std::initializer_list<CommandEntry<W>> table) {
    for (const auto& entry : table) {
      auto call = entry.call;
      commands_[entry.id] = [this, call] { call(static_cast<W&>(*this)); };
    }
  }

 private:
  friend class TFrameWindow;
  TWindow* parent_;
  TFrameWindow* frame_ = nullptr;
  std::unique_ptr<ClientWidget> widget_;
  std::map<int, std::function<void()>> commands_;
};

class TFrameWindow {
 public:
  // The frame takes ownership of the client.
  TFrameWindow(TWindow* parent, const char* title, TWindow* client, bool shrinkToClient = false);
  ~TFrameWindow();
  TFrameWindow(const TFrameWindow&) = delete;
  TFrameWindow& operator=(const TFrameWindow&) = delete;

  // Builds the menu bar from the named menu resource; false if none exists.
  bool AssignMenu(const char* menuName);
  // Sets the window icon from the named icon resource.
  bool SetIcon(const char* iconName);
  // Ticks or clears a checkable menu item.
  void CheckMenuItem(int id, bool checked);
  // The caption of the frame.
  void SetCaption(const char* title);
  // Opens the menu-bar pop-up whose text marks this letter with '&'; false
  // when none does.
  bool OpenMenuForMnemonic(char letter);
  // The menu items' keys work in this window too, even from an edit that has
  // a use of its own for the key, such as Ctrl+Z.
  void ShareShortcuts(QWidget* window);

  void Show(int cmdShow);
  void CloseWindow();
  TWindow* GetClientWindow() const { return client_.get(); }
  void SetStatusText(const char* text);
  QMainWindow* Widget() const;

 private:
  class FrameWidget;
  std::unique_ptr<TWindow> client_;
  std::unique_ptr<FrameWidget> window_;
};
