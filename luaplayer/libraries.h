#pragma once

struct lua_State;
class GameFolder;

// The part of Lua 5.1's standard libraries that is safe to give a game from whoever made it:
// the base library, string, table, math, io and os, reaching files by name only through the
// game's folder, loading source text only, and no way around the player's frame guard.
namespace libraries {

enum class Loaded { ok, failed, outside, precompiled };

// Opens them into the globals; the folder must outlive the state.
void open(lua_State *L, GameFolder &folder);

// Loads a file of Lua source as dofile does, from `path`, reporting it as `name`: pushes the
// function, or the message.
Loaded loadFile(lua_State *L, const char *path, const char *name);

// Hides the metatable on top of the stack from the script (getmetatable gives false): a __gc
// that a script put there would run with the count hook off, out of reach of the frame guard.
void keepMetatable(lua_State *L);

// Raises the message on top of the stack with the caller's file and line in front.
int raiseHere(lua_State *L);

// Ends the run with the value on top of the stack (the first such value, when the run is
// already ending): no pcall, xpcall, coroutine or load reader of the script stops it.
int raiseEnd(lua_State *L);
// Pushes the value that ends the run and returns true, or pushes nothing while none does.
bool pushEnd(lua_State *L);

} // namespace libraries
