import type { Ref, RefCallback } from "react";

// One ref callback feeding every given ref: the kit keeps its own handle on an element that the
// caller (React Hook Form's register, usually) also wants.
export function mergeRefs<T>(...refs: (Ref<T> | undefined)[]): RefCallback<T> {
  return (node) => {
    for (const ref of refs) {
      if (typeof ref === "function") ref(node);
      else if (ref) (ref as { current: T | null }).current = node;
    }
  };
}
