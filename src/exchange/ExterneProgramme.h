#pragma once
// Prepared e-mails handed to the desktop's e-mail program: for each hand-over file a new mail through a
// "mailto:" link with address and subject, the body pasted from the clipboard and the mail sent, both by
// keystrokes into the mail program's new window; the files handed over go to the trash.
#include <QString>

namespace ExterneProgramme {

// The pauses around each mail, in milliseconds: the least each step waits. After the link the keys wait
// longer, up to 30 seconds after it, until a new window of another program has the focus. Tests shorten them.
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
// nothing goes. A batch that ends early is reported once and
// the mails it did not hand over are named; the files handed over until then go to the trash from the folder they
// were read in, only while their names still hold them (deleted there where the trash is on another file system or
// refuses them, so that they are not sent twice), the others stay for the next batch.
void EmailDateienAnOutlook(const QString& ordner, const QString& muster);

// Opens, fills and sends one mail; 0 or the error number of the step that failed (the windows not listed,
// the link not taken, no new window of another program with the focus in time, a key string refused). Keys
// go only when a window of another program that was not there before the link has the focus.
int EmailAnOutlook(const QString& adresse, const QString& betreff, const QString& text);

}  // namespace ExterneProgramme
