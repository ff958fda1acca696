import { cloneElement, isValidElement, type HTMLAttributes, type ReactElement, type ReactNode, type Ref } from "react";
import { cn } from "@/shared/format";

interface SlotProps extends HTMLAttributes<HTMLElement> {
  children?: ReactNode;
  ref?: Ref<HTMLElement>;
}

// Draws its only child with the slot's props merged in: the classes joined (the child's last, so
// that its own classes win), handlers of both run (the child's first), other props the child's.
// Lets a component such as Button lend its look to a link without wrapping it in a button.
export function Slot({ children, className, ref, ...slotProps }: SlotProps) {
  if (!isValidElement(children)) return null;
  const child = children as ReactElement<Record<string, unknown>>;
  const childProps = child.props;
  const merged: Record<string, unknown> = { ...slotProps, ...childProps };
  for (const [key, slotValue] of Object.entries(slotProps)) {
    const childValue = childProps[key];
    if (/^on[A-Z]/.test(key) && typeof slotValue === "function" && typeof childValue === "function") {
      merged[key] = (...args: unknown[]) => {
        (childValue as (...a: unknown[]) => void)(...args);
        (slotValue as (...a: unknown[]) => void)(...args);
      };
    } else if (key === "style" && typeof childValue === "object") {
      merged[key] = { ...(slotValue as object), ...(childValue as object) };
    }
  }
  merged.className = cn(className, childProps.className as string | undefined);
  if (ref) merged.ref = ref;
  return cloneElement(child, merged);
}
