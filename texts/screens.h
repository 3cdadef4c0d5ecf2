// The driver-choice, intro and closing screens on the text console.
#pragma once

void show_driver_choice_screen();
void show_intro_screen();
void show_closing_screen();
