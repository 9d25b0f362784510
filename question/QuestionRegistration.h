#pragma once

// Makes the question folder's screens and views known by name. The app calls
// it once at start-up, before any list opens a question.
void registerQuestionTypes();
