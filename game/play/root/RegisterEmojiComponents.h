#pragma once
// Registers the emoji chat and time-gated button components with the component
// registry, so templates can name them: EmojiItem, EmojiBubble, EmojiBoard
// ("pfEmoji": item template path), ChatButton, TimeButton ("CacheName", "BackTime",
// "OnClickedButton": ["ActiveWait"]). Safe to call more than once.
void RegisterEmojiComponents();
