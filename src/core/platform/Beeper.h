#pragma once

namespace byteloom {

// The sounds of the program: a refused keystroke (Default), a search that
// finds nothing (Information), rejected inspector input (Warning).
enum class BeepKind { Default, Information, Warning };

// The system's beep; the window implements it, tests record it.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void Beep(BeepKind kind) = 0;
};

}  // namespace byteloom
