#pragma once
// Prepared e-mails handed to the desktop's e-mail program: for each hand-over file a new mail through a
// "mailto:" link with address and subject, the body pasted from the clipboard and the mail sent, both by
// keystrokes into the new window of the mail program the link started; the files of the mails sent go to the
// trash.
#include <QString>

namespace ExterneProgramme {

// The pauses around each mail, in milliseconds: the least each step waits. After the link the keys wait
// longer, up to 30 seconds after it, until the mail program's new window has the focus. A mail program that
// fails ends the pauses and the wait at once. Tests shorten them.
struct Pausen {
  int vorMail = 1000;
  int nachLink = 5000;
  int nachEinfuegen = 1000;
  int nachSenden = 1000;
  int vorFrage = 1000;  // after a batch, before the serial e-mail dialog asks for more
};
Pausen& pausen();

// The key strings that paste the body and send the mail: Zedured.ini, the program's section, keys
// "eMailTastenEinfügen" and "eMailTastenSenden"; by default "{Tab 4}^v" and "%s".
QString TastenEinfuegen();
QString TastenSenden();

// Hands every mail file this user's program wrote in the folder that matches the pattern over, in name order:
// this run's (EmailDateiSchreiben remembers them) after one question that counts them and says how many files of
// other users are left out; a leftover of an earlier run that is the user's alone (0600, one name) only after a
// second question that names it, "Nein" the default (a colleague may have renamed a private file of the user's to
// such a name). The folder may be shared: files of other users (and links), and a file of the user's that others
// may write or that has a second name, are never read, sent or removed. The folder is walked once and listed
// from its descriptor; each file is read once, before the questions: what they name is what goes. This run's mails
// that are no longer in the folder are named before the questions; a folder that cannot be read is named, and
// nothing goes. While the mails are typed, the program's timers wait (a message box of theirs would take the
// keys). A batch that ends early is reported once and
// the mails it did not hand over are named; the files handed over until then go to the trash from the folder they
// were read in, only while their names still hold them (deleted there where the trash is on another file system or
// refuses them, so that they are not sent twice), the others stay for the next batch. A mail counts as handed over
// once its send key went into its window. No address gets two mails unasked: a mail found by a hand-over before and
// not sent (this run's, or a leftover) to an address that a new mail goes to is named in a question of its own ("Nein"
// the default: it stays out, and goes to the trash once the new mail to its address went). What a failed mail
// program leaves to say is said once the batch has ended, never in a box in the middle of it.
void EmailDateienAnOutlook(const QString& ordner, const QString& muster);

// EmailAnOutlook's answer when the mail program failed before its window got the mail's keys.
constexpr int kMailprogrammGescheitert = -1;

// Opens, fills and sends one mail; 0, kMailprogrammGescheitert (gescheitertText, when given, gets what the message
// says then), or the error number of the step that failed (the windows not listed, the link not taken, no new window
// of the mail program with the focus in time, that window without the focus at a key string, a key string refused).
// The keys go only into a window that was not there before the link, has the focus and is the mail program's: of
// the process the desktop's opener runs as or of one it started, or of the window class of the desktop's mail
// program (one that runs already opens the mail in its own process). Each key string goes into that window in one
// step with the look at its focus, or not at all. A failure of the mail program after its window got the keys
// says nothing: it may end so after it sent the mail.
int EmailAnOutlook(const QString& adresse, const QString& betreff, const QString& text,
                   QString* gescheitertText = nullptr);

}  // namespace ExterneProgramme
