#pragma once
// One run of Norvane.exe (the one ProgramUnderTest.h names), started by the
// test driver in the test prefix.
// Whatever happens in a test, the destructor leaves no Norvane running.

#include <windows.h>

#include <functional>

class NorvaneProcess {
 public:
  NorvaneProcess() = default;
  ~NorvaneProcess();
  NorvaneProcess(const NorvaneProcess&) = delete;
  NorvaneProcess& operator=(const NorvaneProcess&) = delete;

  // Starts the program and waits (up to 20 s) for its main window. False if
  // it could not be started or no window appeared. beforeRun, when given, is
  // called with the new process's id before the process runs any code.
  bool Start(const std::function<void(DWORD processId)>& beforeRun = nullptr);
  DWORD ProcessId() const { return m_process.dwProcessId; }
  HWND MainWindow() const { return m_mainWindow; }
  bool IsRunning() const;

  // Ends the dialog the way a user does (the close box: WM_CLOSE, which the
  // dialog turns into IDCANCEL) and waits for the process to end. True when
  // it ended by itself with exit code 0.
  bool Close();

 private:
  void Terminate();

  PROCESS_INFORMATION m_process{};
  HWND m_mainWindow = nullptr;
};
