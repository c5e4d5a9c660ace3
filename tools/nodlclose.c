// Preloaded into the sanitizer test run: shared libraries stay mapped until the process ends,
// so the allocations Mesa's GL driver keeps for the life of the process are still reachable
// from it when LeakSanitizer looks, instead of being reported from an unknown module.
int dlclose(void* handle);
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
