#pragma once
// Registers the window back ends of the core's services: the kit's message boxes, common dialogs, bell
// and printer, the pick list for a choice among entries, and F1's topic in the program's help file. The
// program and every window test call it once at start.
void FensterDiensteAnmelden();
