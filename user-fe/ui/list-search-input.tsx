"use client";

import { useState } from "react";
import { Input } from "./input";

export interface ListSearchInputProps {
  placeholder: string;
  initialValue: string;
  onSearch: (text: string) => void;
}

// A list's search box, named by its placeholder. It keeps what is typed and reports every change;
// the list follows the reported filter (debounced by the list), not the box.
export function ListSearchInput({ placeholder, initialValue, onSearch }: ListSearchInputProps) {
  const [text, setText] = useState(initialValue);
  return (
    <Input
      type="search"
      aria-label={placeholder}
      placeholder={placeholder}
      className="max-w-md"
      value={text}
      onChange={(event) => {
        setText(event.target.value);
        onSearch(event.target.value);
      }}
    />
  );
}
