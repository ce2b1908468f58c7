// The rules a name given to a setup file written anew into a track follows
// (rigtool copy, import), as their refusals say them: the simulation reads
// the folder as DOS does, so the name must be one DOS can store
// (tracks/dos_name.h); and ALL, which names every setup of a track
// (TRACK/ALL), can name none. A name new in a track is written in upper
// case, as the simulation writes names; the commands do that themselves.
#ifndef RIGPRINT_RIGTOOL_NEW_SETUP_NAME_H_
#define RIGPRINT_RIGTOOL_NEW_SETUP_NAME_H_

#include <string>

namespace rigtool {

// Empty when DOS can store `name` (".STG" included); else
// "\"<shown>\" is not a valid DOS name (at most 8 characters, a dot and
// 3, none that DOS refuses, no device name)", `shown` being the name as
// the message quotes it (UTF-8).
std::string dos_name_fault(const std::string& name, const std::string& shown);

// "ALL cannot name a setup, TRACK/ALL names every setup of a track" when
// `name` is ALL.STG in any case; else empty.
std::string all_name_fault(const std::string& name);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_NEW_SETUP_NAME_H_
