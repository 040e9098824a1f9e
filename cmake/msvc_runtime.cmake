# An MSVC build links the C runtime statically, as MinGW's -static does, so that
# Ostrel.exe runs on a machine without the Visual C++ runtime installed. Other
# compilers ignore the setting.
set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
