// A DLL with no DllGetClassObject: the host must refuse it with a message, not crash.
extern "C" __declspec(dllexport) int NotTheDetector() { return 0; }
