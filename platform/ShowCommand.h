#pragma once

class QWidget;

// How the program was asked to show its main window when started.
enum class ShowCommand { Normal, Maximized, Minimized };

// On Windows the show command of the process's start-up information; elsewhere there is no such
// thing and the window opens in its normal size.
ShowCommand StartupShowCommand();

void ShowWindowAs(QWidget* window, ShowCommand command);
