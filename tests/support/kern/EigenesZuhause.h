#pragma once
// A home of the process's own: HOME and the XDG folders for configuration, cache, data and state point
// into a new temporary folder from its making on (and are left so: the folder goes with the object at the
// process's end), so that a test program neither reads nor changes the settings of whoever runs it (Qt's
// file dialog keeps its history in ~/.config/QtProject.conf) and no two test programs share them. Made first thing in
// main, before the application object, which reads these folders once; the programs a test starts inherit them. A test
// program that a test starts (a child that the test kills) keeps the home of the test that started it.
#include <QTemporaryDir>
#include <memory>

class EigenesZuhause {
 public:
  EigenesZuhause();
  EigenesZuhause(const EigenesZuhause&) = delete;
  EigenesZuhause& operator=(const EigenesZuhause&) = delete;

 private:
  std::unique_ptr<QTemporaryDir> ordner_;
};
