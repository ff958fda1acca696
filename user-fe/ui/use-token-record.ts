"use client";

import { useEffect, useRef, useState } from "react";

export type TokenRecordState<T> = { kind: "loading" } | { kind: "missing" } | { kind: "loaded"; record: T };

// The record behind a public page's token (`?t=`), read once. No token, an empty answer and every
// failure (a wrong or replaced token, a server error, no connection) end in the same "missing".
export function useTokenRecord<T>(token: string, load: (token: string) => Promise<T | null | undefined>): TokenRecordState<T> {
  const [state, setState] = useState<TokenRecordState<T>>(token === "" ? { kind: "missing" } : { kind: "loading" });
  const loader = useRef(load);
  loader.current = load;
  useEffect(() => {
    if (token === "") return;
    let live = true;
    loader.current(token).then(
      (record) => live && setState(record ? { kind: "loaded", record } : { kind: "missing" }),
      () => live && setState({ kind: "missing" }),
    );
    return () => {
      live = false;
    };
  }, [token]);
  return state;
}
