#include "libraries.h"

#include "folder.h"

#include <QByteArray>

#include <lua5.1/lua.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

// Functions called from Lua raise errors by longjmp: the C++ work is done in helpers that return
// before any error is raised.

namespace libraries {

namespace {

char endKey;
char folderKey;

// A file that the folder refuses fails as a file that cannot be opened, with this reason.
constexpr const char *outsideReason = "is outside the folder the player was started in";

GameFolder &folder(lua_State *L)
{
    lua_pushlightuserdata(L, &folderKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto *f = static_cast<GameFolder *>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return *f;
}

// Pushes the name at `index` as the system should be given it; false, and nothing pushed, when
// the file lies outside the folder.
bool reachName(lua_State *L, int index)
{
    const std::optional<QByteArray> usable = folder(L).reach(QByteArray(lua_tostring(L, index)));
    if (usable)
        lua_pushlstring(L, usable->constData(), size_t(usable->size()));
    return usable.has_value();
}

void pushOutside(lua_State *L, const char *call, const char *verb, const char *name)
{
    lua_pushfstring(L, "%s: cannot %s \"%s\": it %s", call, verb, name, outsideReason);
}

// How io.open and os.remove fail: nil and the message on top.
int failWith(lua_State *L)
{
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// Calls the library's own function, kept as the first upvalue, with the arguments as they stand.
int callOriginal(lua_State *L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// The library's function would fail to open the file with a message naming its caller "?", as
// it is called from here; so the opening is tried here first, and its failure told as the
// library tells it.
int checkOpens(lua_State *L, const char *mode)
{
    FILE *file = std::fopen(lua_tostring(L, -1), mode);
    if (file == nullptr)
        return errno;
    std::fclose(file);
    return 0;
}

// io.lines(name), io.input(name), io.output(name): a name given is reached through the folder.
int openNamed(lua_State *L, const char *call, const char *mode)
{
    if (lua_isnoneornil(L, 1) || (lua_type(L, 1) != LUA_TSTRING && lua_type(L, 1) != LUA_TNUMBER))
        return callOriginal(L);
    const char *name = lua_tostring(L, 1);
    if (!reachName(L, 1)) {
        pushOutside(L, call, "open", name);
        return raiseHere(L);
    }
    if (const int error = checkOpens(L, mode); error != 0)
        return luaL_argerror(L, 1, lua_pushfstring(L, "%s: %s", name, std::strerror(error)));
    lua_replace(L, 1);
    return callOriginal(L);
}

int ioLines(lua_State *L)
{
    if (!lua_isnoneornil(L, 1))
        luaL_checkstring(L, 1);
    return openNamed(L, "io.lines", "r");
}

int ioInput(lua_State *L)
{
    return openNamed(L, "io.input", "r");
}

int ioOutput(lua_State *L)
{
    return openNamed(L, "io.output", "w");
}

// io.open(name [, mode]) and os.remove(name): a file outside fails with nil and the message.
int reachFirst(lua_State *L, const char *call, const char *verb)
{
    const char *name = luaL_checkstring(L, 1);
    if (!reachName(L, 1)) {
        pushOutside(L, call, verb, name);
        return failWith(L);
    }
    lua_replace(L, 1);
    return callOriginal(L);
}

int ioOpen(lua_State *L)
{
    luaL_checkstring(L, 1);
    luaL_optstring(L, 2, "r");
    return reachFirst(L, "io.open", "open");
}

int osRemove(lua_State *L)
{
    return reachFirst(L, "os.remove", "remove");
}

int osRename(lua_State *L)
{
    const char *from = luaL_checkstring(L, 1);
    const char *to = luaL_checkstring(L, 2);
    lua_settop(L, 2);
    for (int index = 1; index <= 2; ++index) {
        if (!reachName(L, index)) {
            const char *outside = lua_tostring(L, index);
            lua_pushfstring(L, "os.rename: cannot rename \"%s\" to \"%s\": \"%s\" %s", from, to, outside,
                            outsideReason);
            return failWith(L);
        }
    }
    lua_replace(L, 2);
    lua_replace(L, 1);
    return callOriginal(L);
}

// ---- loading source text only

// Lua 5.1 runs a precompiled chunk without checking it, so a chunk is refused when its first
// byte is the one by which Lua tells a precompiled chunk from source.
struct SourceOnly {
    lua_Reader read;
    void *data;
    bool first = true;
    bool precompiled = false;
};

const char *readSourceOnly(lua_State *L, void *data, size_t *size)
{
    auto *s = static_cast<SourceOnly *>(data);
    const char *block = s->read(L, s->data, size);
    if (s->first) {
        s->first = false;
        if (block != nullptr && *size > 0 && block[0] == LUA_SIGNATURE[0]) {
            s->precompiled = true;
            *size = 0;
            return nullptr; // Lua then compiles an empty chunk, thrown away below
        }
    }
    return block;
}

Loaded loadSource(lua_State *L, lua_Reader read, void *data, const char *chunkname)
{
    SourceOnly source{read, data};
    const int status = lua_load(L, readSourceOnly, &source, chunkname);
    if (source.precompiled) {
        lua_pop(L, 1);
        return Loaded::precompiled;
    }
    return status == 0 ? Loaded::ok : Loaded::failed;
}

struct Bytes {
    const char *data;
    size_t size;
};

const char *readBytes(lua_State *, void *data, size_t *size)
{
    auto *b = static_cast<Bytes *>(data);
    if (b->size == 0)
        return nullptr;
    *size = b->size;
    b->size = 0;
    return b->data;
}

// The reader of load(f): each call of f gives the next piece, nil or nothing ends.
const char *readFunction(lua_State *L, void *, size_t *size)
{
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1))
        luaL_error(L, "reader function must return a string");
    lua_replace(L, 3); // keeps the piece alive while Lua reads it
    return lua_tolstring(L, 3, size);
}

// What load and loadstring return, or the error for a precompiled chunk.
int loaded(lua_State *L, Loaded result, const char *call)
{
    if (pushEnd(L)) // the frame guard ended the run inside the reader
        return lua_error(L);
    if (result == Loaded::precompiled)
        return luaL_error(L, "%s: cannot load a precompiled chunk, only Lua source text", call);
    if (result == Loaded::ok)
        return 1;
    return failWith(L);
}

int baseLoad(lua_State *L)
{
    const char *chunkname = luaL_optstring(L, 2, "=(load)");
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_settop(L, 3);
    return loaded(L, loadSource(L, readFunction, nullptr, chunkname), "load");
}

int baseLoadstring(lua_State *L)
{
    size_t length = 0;
    const char *text = luaL_checklstring(L, 1, &length);
    const char *chunkname = luaL_optstring(L, 2, text);
    Bytes bytes{text, length};
    return loaded(L, loadSource(L, readBytes, &bytes, chunkname), "loadstring");
}

// Reads the whole stream; 0, or the error of the reading.
int readAll(FILE *file, QByteArray &text)
{
    char block[BUFSIZ];
    size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0)
        text.append(block, qsizetype(n));
    return std::ferror(file) ? errno : 0;
}

Loaded loadText(lua_State *L, QByteArray &text, const char *chunkname)
{
    // A first line starting with # is skipped (it may name the interpreter), its line end kept so
    // that the lines keep their numbers.
    if (text.startsWith('#')) {
        const qsizetype end = text.indexOf('\n');
        text = end < 0 ? QByteArray() : text.mid(end);
        if (text.size() > 1 && text[1] == LUA_SIGNATURE[0])
            return Loaded::precompiled;
    }
    Bytes bytes{text.constData(), size_t(text.size())};
    return loadSource(L, readBytes, &bytes, chunkname);
}

// The file named by the first argument, through the folder; none reads standard input.
Loaded loadByName(lua_State *L, const char *name, const char *call)
{
    if (name == nullptr)
        return loadFile(L, nullptr, nullptr);
    if (!reachName(L, 1)) {
        pushOutside(L, call, "open", name);
        return Loaded::outside;
    }
    const Loaded result = loadFile(L, lua_tostring(L, -1), name);
    lua_remove(L, -2);
    return result;
}

int baseLoadfile(lua_State *L)
{
    const char *name = luaL_optstring(L, 1, nullptr);
    const Loaded result = loadByName(L, name, "loadfile");
    if (result == Loaded::precompiled) {
        lua_pushliteral(L, "loadfile: ");
        lua_insert(L, -2);
        lua_concat(L, 2);
        return raiseHere(L);
    }
    return result == Loaded::ok ? 1 : failWith(L);
}

int baseDofile(lua_State *L)
{
    const char *name = luaL_optstring(L, 1, nullptr);
    const int before = lua_gettop(L);
    switch (loadByName(L, name, "dofile")) {
    case Loaded::ok:
        break;
    case Loaded::failed:
        return lua_error(L);
    case Loaded::outside:
        return raiseHere(L);
    case Loaded::precompiled:
        lua_pushliteral(L, "dofile: ");
        lua_insert(L, -2);
        lua_concat(L, 2);
        return raiseHere(L);
    }
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - before;
}

// ---- the frame guard

// pcall, xpcall and coroutine.resume would catch the error that ends the run and let an endless
// loop go on; a call that ends while the run is ending passes the end on.
int passEnd(lua_State *L)
{
    const int results = callOriginal(L);
    if (pushEnd(L))
        return lua_error(L);
    return results;
}

int basePcall(lua_State *L)
{
    luaL_checkany(L, 1);
    return passEnd(L);
}

// Lua calls an error handler before it unwinds, so for an error raised by the count hook the
// handler would run with the hook still off: the end of the run passes it by.
int handleUnlessEnding(lua_State *L)
{
    if (pushEnd(L))
        return 1;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

int baseXpcall(lua_State *L)
{
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    lua_pushcclosure(L, handleUnlessEnding, 1);
    return passEnd(L);
}

int coroutineResume(lua_State *L)
{
    luaL_argcheck(L, lua_type(L, 1) == LUA_TTHREAD, 1, "coroutine expected");
    return passEnd(L);
}

void pushTable(lua_State *L, const char *table)
{
    if (table == nullptr)
        lua_pushvalue(L, LUA_GLOBALSINDEX);
    else
        lua_getfield(L, LUA_GLOBALSINDEX, table);
}

// The library's function is kept as the first upvalue of its replacement.
void replaceField(lua_State *L, const char *table, const char *name, lua_CFunction function)
{
    pushTable(L, table);
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, function, 1);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

void removeField(lua_State *L, const char *table, const char *name)
{
    pushTable(L, table);
    lua_pushnil(L);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

} // namespace

Loaded loadFile(lua_State *L, const char *path, const char *name)
{
    QByteArray text;
    int error = 0;
    const char *failure = "open";
    if (path == nullptr) {
        error = readAll(stdin, text);
        failure = "read";
    } else if (FILE *file = std::fopen(path, "r"); file == nullptr) {
        error = errno;
    } else {
        error = readAll(file, text);
        failure = "read";
        std::fclose(file);
    }
    const char *shown = name != nullptr ? name : "stdin";
    if (error != 0) {
        lua_pushfstring(L, "cannot %s %s: %s", failure, shown, std::strerror(error));
        return Loaded::failed;
    }
    if (name == nullptr)
        lua_pushliteral(L, "=stdin");
    else
        lua_pushfstring(L, "@%s", name);
    const Loaded result = loadText(L, text, lua_tostring(L, -1));
    lua_remove(L, result == Loaded::precompiled ? -1 : -2);
    if (result == Loaded::precompiled)
        lua_pushfstring(L, "cannot load \"%s\": it is a precompiled chunk, only Lua source text is loaded", shown);
    return result;
}

void open(lua_State *L, GameFolder &gameFolder)
{
    lua_pushlightuserdata(L, &folderKey);
    lua_pushlightuserdata(L, &gameFolder);
    lua_rawset(L, LUA_REGISTRYINDEX);

    // No package library (require, module and C modules) and no debug library, which could take
    // the frame guard away.
    const luaL_Reg opened[] = {
        {"", luaopen_base},          {LUA_TABLIBNAME, luaopen_table},  {LUA_IOLIBNAME, luaopen_io},
        {LUA_OSLIBNAME, luaopen_os}, {LUA_STRLIBNAME, luaopen_string}, {LUA_MATHLIBNAME, luaopen_math}};
    for (const luaL_Reg &library : opened) {
        lua_pushcfunction(L, library.func);
        lua_pushstring(L, library.name);
        lua_call(L, 1, 0);
    }

    // They run commands. os.tmpname makes a file outside the folder, which the game could then
    // neither open nor remove. newproxy makes an object whose __gc runs with the count hook off.
    removeField(L, LUA_IOLIBNAME, "popen");
    removeField(L, LUA_OSLIBNAME, "execute");
    removeField(L, LUA_OSLIBNAME, "tmpname");
    removeField(L, nullptr, "newproxy");

    replaceField(L, nullptr, "load", baseLoad);
    replaceField(L, nullptr, "loadstring", baseLoadstring);
    replaceField(L, nullptr, "loadfile", baseLoadfile);
    replaceField(L, nullptr, "dofile", baseDofile);
    replaceField(L, LUA_IOLIBNAME, "open", ioOpen);
    replaceField(L, LUA_IOLIBNAME, "lines", ioLines);
    replaceField(L, LUA_IOLIBNAME, "input", ioInput);
    replaceField(L, LUA_IOLIBNAME, "output", ioOutput);
    replaceField(L, LUA_OSLIBNAME, "remove", osRemove);
    replaceField(L, LUA_OSLIBNAME, "rename", osRename);
    replaceField(L, nullptr, "pcall", basePcall);
    replaceField(L, nullptr, "xpcall", baseXpcall);
    replaceField(L, LUA_COLIBNAME, "resume", coroutineResume);

    luaL_getmetatable(L, LUA_FILEHANDLE);
    keepMetatable(L);
    lua_pop(L, 1);
}

void keepMetatable(lua_State *L)
{
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
}

int raiseHere(lua_State *L)
{
    luaL_where(L, 1);
    lua_insert(L, -2);
    lua_concat(L, 2);
    return lua_error(L);
}

int raiseEnd(lua_State *L)
{
    if (!pushEnd(L)) {
        lua_pushlightuserdata(L, &endKey);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
        lua_pushvalue(L, -1);
    }
    return lua_error(L);
}

bool pushEnd(lua_State *L)
{
    lua_pushlightuserdata(L, &endKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_isnil(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

} // namespace libraries
