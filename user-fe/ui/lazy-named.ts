import { lazy, type ComponentType, type LazyExoticComponent } from "react";

// React.lazy for a module's named export: the component's code becomes its own chunk, fetched when
// the component first renders, so a page's first load carries only what the page shows at once.
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- React's own bound for lazy components
export function lazyNamed<M extends Record<K, ComponentType<any>>, K extends keyof M>(load: () => Promise<M>, name: K): LazyExoticComponent<M[K]> {
  return lazy(async () => ({ default: (await load())[name] }));
}
